// The DSP chip objects over a host with DSP cards: which class a card gets, what attaching sets up, the host port
// in both ways, the process messages and their bounds, the access region, and the shell's callback routines.
#include "DspFixture.h"
#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CProcessGroupInterface.h"
#include "rtas/framework/ModuleState.h"
#include "rtas/framework/dsp/COnyxChipDSP.h"
#include "rtas/framework/dsp/DSPClientEntry.h"
#include "rtas/framework/dsp/DsiQueries.h"
#include "rtas/framework/dsp/GetNewCProcessDSP.h"
#include "rtas/framework/host/ToolboxServices.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <typeinfo>

namespace {

using testsupport::Commands;
using testsupport::DspHost;
using testsupport::DsiWay;
using testsupport::SentWords;

// Turns a pointer into a HostWord through uintptr_t, so addresses can be compared with the words
// the objects and host records store.
HostWord AddressOf(const void* p)
{
    return HostWord(reinterpret_cast<uintptr_t>(p));
}

// Runs each test twice, once with the host reached directly and once through the DSI. dsiMode()
// tells the two runs apart.
class DspObjects : public testing::TestWithParam<DsiWay>
{
protected:
    bool dsiMode() const { return GetParam() == DsiWay::kDsi; }
    DspHost host{GetParam()};
};

// The chip class depends on the card type, the revision and kDsp321Flag together. For example,
// type 28 at revision 3 with the flag gives C321ChipDSP, while type 31 at revision 4 without the
// flag has no class at all.
TEST_P(DspObjects, TheCardPicksTheChipClass)
{
    const struct
    {
        int32_t type;
        int32_t revision;
        uint32_t flags;
        const std::type_info* made;
    } cases[] = {
        {18, 0, kDsp321Flag, &typeid(CProcessDSP)},  {21, 0, 0, &typeid(COnyxChipDSP)},
        {26, 0, 0, &typeid(CPrestoChipDSP)},         {28, 2, 0, &typeid(CPrestoChipDSP)},
        {28, 3, kDsp321Flag, &typeid(C321ChipDSP)},  {31, 3, 0, &typeid(CPrestoChipDSP)},
        {31, 4, kDsp321Flag, &typeid(C321ChipDSP)},  {25, 0, 0, nullptr},
        {31, 4, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        // Adds a card of the case's type to the test host, then adds a DSP with the case's
        // revision and flags on that card.
        const HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(c.type, 0), c.revision, c.flags);
        if (c.made == nullptr)
        {
            try
            {
                // An unknown combination throws std::runtime_error. The delete only runs if an
                // object came back anyway, so that case fails without leaking.
                delete GetNewCProcessDSP(dsp);
                ADD_FAILURE() << "card type " << c.type << " has no chip class";
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "unrecognized card type in GetNewCProcessDSP()");
            }
            continue;
        }
        std::unique_ptr<CProcessDSP> object(GetNewCProcessDSP(dsp));
        // typeid on the dereferenced pointer gives the object's dynamic class, not CProcessDSP.
        EXPECT_EQ(typeid(*object), *c.made) << c.type << " revision " << c.revision;
    }
    // The card type is read through DsiGetCardTypeFromDSP only in DSI mode.
    EXPECT_EQ(QorKitCallCount("DsiGetCardTypeFromDSP") > 0, dsiMode());
}

// Attaching keeps the record's data, creates a standard shell whose host code handler is
// DSPClientEntry, and frees that shell along with the object. In direct mode it also binds the
// register block and clears control bit 0.
TEST_P(DspObjects, AttachMakesAStandardShellThatCallsBack)
{
    const HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(18, 0), 0, 0);
    auto* block = reinterpret_cast<DspRegisterBlock*>(QorKitDsiRegisterBlock(dsp));
    // Bit 0 is set beforehand, so the test can see whether Attach clears it.
    block->control = 0x19;
    {
        CProcessDSP object;
        ASSERT_EQ(object.Attach(dsp), 0);
        EXPECT_EQ(object.IsDSIMode(), dsiMode());
        EXPECT_EQ(object.GetRegisterBlock(), dsiMode() ? 0 : AddressOf(block)) << "no port of its own in DSI mode";
        EXPECT_EQ(block->control, dsiMode() ? 0x19 : 0x18) << "bit 0 is cleared when the port is bound";
        EXPECT_EQ(object.GetKeptInfoWords()[1], 0xA0A0A0u);
        EXPECT_EQ(object.GetKeptInfoWords()[3], 0xC0C0C0u);
        EXPECT_TRUE(object.IsProcessCardKind());
        EXPECT_TRUE(object.IsCardKindB());
        // The command base equals the card type, 18, which HostCommand adds to every command
        // number later on.
        EXPECT_EQ(object.GetCommandBase(), 18);

        ASSERT_NE(object.GetShell(), 0);
        // The shell record is copied out by value, so its fields can be compared as plain
        // integers.
        const DspShellRecord shell = *reinterpret_cast<const DspShellRecord*>(object.GetShell());
        const uint32_t identifier = shell.identifier, handler = shell.hostCodeHandler, code = shell.dspCode,
                       maxLocation = shell.maxLocation;
        const int standard = shell.isStandard;
        EXPECT_EQ(identifier, kDspShellIdentifier);
        EXPECT_EQ(standard, 1);
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(maxLocation, 0u);
        EXPECT_EQ(HostWord(handler), AddressOf(reinterpret_cast<const void*>(&DSPClientEntry)));
        // A shell is live only in DSI mode. In direct mode there is no shell for the host to free.
        EXPECT_EQ(QorKitDsiLiveShells(), dsiMode() ? 1 : 0);
    }
    EXPECT_EQ(QorKitDsiLiveShells(), 0) << "the shell goes with its object";
}

// Detach loads the standard shell back through DsiLoadShell and zeroes the client value. If that
// load fails, Detach throws a CDAEError carrying the host's result code.
TEST_P(DspObjects, DetachHandsTheDspBackToTheStandardShell)
{
    const HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(18, 0), 0, 0);
    CProcessDSP object;
    object.Attach(dsp);
    // Registering the object as the DSP's client value first means Detach has something to clear.
    rtas::dsp::SetDSPClientVal(dsp, AddressOf(&object));
    QorKitDsiSetHostBit(dsp, 10, 1);
    EXPECT_EQ(object.Detach(), 0);
    EXPECT_EQ(QorKitCallCount("DsiLoadShell"), 1);
    HostWord value = 1;
    rtas::dsp::GetDSPClientVal(dsp, &value);
    EXPECT_EQ(value, 0);
    // Outside DSI mode bit 10 lies beyond the control byte and is left alone.
    EXPECT_EQ(QorKitDsiHostBit(dsp, 10), dsiMode() ? 0 : 1);

    // Every later DsiLoadShell returns this code, so the next Detach meets a failed load.
    QorKitDsiSetLoadShellResult(-7061);
    try
    {
        object.Detach();
        ADD_FAILURE() << "a shell that does not load is raised";
    }
    catch (const CDAEError& error)
    {
        EXPECT_EQ(error.GetCode(), -7061);
    }
}

// WayName turns each DsiWay into the name of its test instance.
INSTANTIATE_TEST_SUITE_P(BothWays, DspObjects, testing::Values(DsiWay::kDirect, DsiWay::kDsi), testsupport::WayName);

// In direct mode the object reads and writes the register block itself and makes no DSI calls.
// Words are 24 bits wide, bit 23 is the sign, and host flags 0 and 1 are control bits 0x08 and
// 0x10.
TEST(DspPort, DirectAccessGoesThroughTheRegisterBlock)
{
    DspHost host(DsiWay::kDirect);
    const HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(18, 0), 0, 0);
    auto* block = reinterpret_cast<volatile DspRegisterBlock*>(QorKitDsiRegisterBlock(dsp));
    // The status byte is set so that sending and receiving never wait, and host flag 2 reads as
    // raised.
    block->status = 0x07 | 0x08;  // receive full, transmit empty, port empty; host flag 2
    CProcessDSP object;
    object.Attach(dsp);

    EXPECT_EQ(object.HostCommand(5), 0);
    // Command 5 plus the command base 18, with 0x80 added: 5 + 18 + 0x80 = 151.
    EXPECT_EQ(block->command, 5 + 18 + 0x80);
    // Only the low 24 bits go out: 0xFF123456 leaves as 0x12, 0x34, 0x56.
    EXPECT_EQ(object.SendWord(int32_t(0xFF123456u)), 0);
    EXPECT_EQ(block->dataHigh, 0x12);
    EXPECT_EQ(block->dataMiddle, 0x34);
    EXPECT_EQ(block->dataLow, 0x56);
    block->dataHigh = 0x80;
    block->dataMiddle = 0x00;
    block->dataLow = 0x01;
    EXPECT_EQ(object.ReceiveWord(), int32_t(0xFF800001u)) << "bit 23 is the sign";
    // With bit 23 clear, 0x7F0001 comes back positive and unchanged.
    block->dataHigh = 0x7F;
    EXPECT_EQ(object.ReceiveWord(), 0x7F0001);

    object.SetHostFlag(0, true);
    object.SetHostFlag(1, true);
    EXPECT_EQ(block->control & 0x18, 0x18);
    EXPECT_TRUE(object.GetHostFlag(0));
    EXPECT_TRUE(object.GetHostFlag(2));
    EXPECT_FALSE(object.GetHostFlag(3));
    // Clearing flag 1 clears only 0x10, so flag 0's 0x08 stays set.
    object.SetHostFlag(1, false);
    EXPECT_EQ(block->control & 0x18, 0x08);
    const uint8_t control = block->control;
    // Bit 10, bit -1 and flag 7 all fall outside the control byte.
    object.SetHostBit(10, true);
    object.SetHostBit(-1, true);
    object.SetHostFlag(7, true);
    EXPECT_EQ(block->control, control) << "numbers outside the control byte change nothing";
    EXPECT_FALSE(object.GetHostFlag(4));
    EXPECT_FALSE(object.GetHostFlag(-1));
    EXPECT_EQ(QorKitCallCount("DsiSetHostBit") + QorKitCallCount("DsiDoHostCommand"), 0);
}

// Through the DSI, host flag n is DSI host bit n + 4: flags 0 and 1 set bits 4 and 5, and flag 3
// reads bit 7. A C321ChipDSP attached to the same DSP raises and lowers flag A through the same
// host.
TEST(DspPort, DsiModeHostFlagsUseTheDsisNumbers)
{
    DspHost host(DsiWay::kDsi);
    const HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(18, 0), 0, kDsp321Flag);
    CProcessDSP object;
    object.Attach(dsp);
    object.SetHostFlag(0, true);
    object.SetHostFlag(1, true);
    EXPECT_EQ(QorKitDsiHostBit(dsp, 4), 1);
    EXPECT_EQ(QorKitDsiHostBit(dsp, 5), 1);
    QorKitDsiSetHostBit(dsp, 7, 1);
    EXPECT_TRUE(object.GetHostFlag(3));
    EXPECT_FALSE(object.GetHostFlag(2));

    C321ChipDSP chip;
    chip.Attach(dsp);
    chip.LowerFlagA();
    EXPECT_FALSE(chip.TestFlagA());
    chip.RaiseFlagA();
    EXPECT_TRUE(chip.TestFlagA());
    EXPECT_TRUE(chip.TestFlagB());
}

// A DSI-mode DSP on a type-18 card, with an object attached before each test. Queue supplies the
// words the DSP will answer, in order.
class ProcessMessages : public testing::Test
{
protected:
    DspHost host{DsiWay::kDsi};
    HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(18, 0), 0, 0);
    CProcessDSP object;
    void SetUp() override { object.Attach(dsp); }
    void Queue(std::initializer_list<int32_t> words) { QorKitDsiQueueWords(dsp, words.begin(), int32_t(words.size())); }
};

// ReadWordAt sends message 13 with its two arguments and issues command 13 + 18 = 31, then reads
// back the queued reply. Addresses in the block messages go out offset by 0xFFC0.
// GetSavedAddresses answers from what was set and sends nothing.
TEST_F(ProcessMessages, WordsAndCommandsOfTheMessages)
{
    Queue({0x000042});
    EXPECT_EQ(object.ReadWordAt(4, 5), 0x42);
    EXPECT_EQ(Commands(dsp), std::vector<int32_t>({13 + 18}));
    EXPECT_EQ(SentWords(dsp), std::vector<int32_t>({13, 4, 5}));

    // The 0x10 argument goes out as 0xFFC0 + 0x10 = 0xFFD0. The default area sends 63 in that
    // place, which becomes 0xFFC0 + 63.
    object.PlaceBlock(2, 1, 2, 3, 0x10);
    object.PlaceBlockInDefaultArea(1, 1, 2, 3);
    object.SetSavedAddresses(0x20, 0x30);
    int32_t a = 0, b = 0;
    object.GetSavedAddresses(&a, &b);
    EXPECT_EQ(a, 0x20);
    EXPECT_EQ(b, 0x30);
    const std::vector<int32_t> sent = SentWords(dsp);
    const std::vector<int32_t> expected = {13,     4,      5,  2, 1, 2, 3, 0xFFD0, 1, 1, 2, 3, 0xFFC0 + 63,
                                           8,      0xFFFFFF, 0xFFFFFF, 0xFFC0 + 0x20, 0xFFC0 + 0x30};
    EXPECT_EQ(sent, expected) << "sent words keep their low 24 bits";
    EXPECT_FALSE(object.IsBusy());
}

// The time of day arrives as two 24-bit words, high then low, and the high word is signed. 1 and 2
// give (1 << 24) + 2, while 0xFFFFFF and 3 give -(1 << 24) + 3 and print a diagnostic once.
TEST_F(ProcessMessages, TimeOfDay)
{
    Queue({0x000001, 0x000002});
    int64_t value = 0;
    object.GetCurrentTimeOfDay(&value);
    EXPECT_EQ(value, (int64_t(1) << 24) + 2);

    Queue({0xFFFFFF, 0x000003});
    object.GetCurrentTimeOfDay(&value);
    EXPECT_EQ(value, -(int64_t(1) << 24) + 3);
    EXPECT_EQ(QorKitCallCount("DsiPrintf CProcessDSP::GetCurrentTimeOfDay TODHi is negative!;g"), 1);

    // A reply of 0xFFFFFF makes SetTimeOfDay return -7433; a reply of 0 lets it return 0.
    Queue({0xFFFFFF});
    EXPECT_EQ(object.SetTimeOfDay(0x01000005, 2, 3), -7433) << "the DSP is not ready";
    Queue({0});
    EXPECT_EQ(object.SetTimeOfDay(0x01000005, 2, 3), 0);
    const std::vector<int32_t> sent = SentWords(dsp);
    // Message 11 sends the two smaller arguments in reverse order, 3 then 2, followed by the value
    // split into its high part 1 and low part 5.
    const std::vector<int32_t> tail(sent.end() - 7, sent.end());
    EXPECT_EQ(tail, std::vector<int32_t>({11, 0xFFFFFF, 0xFFFFFF, 3, 2, 1, 5}));
}

// A DSP whose other user gets in the moment the DSP is let go: another thread's exchange runs right after the first
// EndAccess. What it sends shows where the first opening was.
class ContendedDSP : public CProcessDSP
{
public:
    // Runs SendMessage14 on another thread after the real EndAccess, once per operation, and waits
    // for it to finish. fWaiting is cleared before that thread starts, so an EndAccess reached
    // from that exchange does not start another one.
    void EndAccess() override
    {
        CProcessDSP::EndAccess();
        if (fWaiting) {
            fWaiting = false;
            std::thread([this] { SendMessage14(); }).join();
        }
    }
    bool fWaiting = false;
};

// Each operation sends several messages. The other thread's message 14 must come after all of
// them, which shows that access is released only once the operation's last message has gone.
TEST(DspAccess, NoOtherExchangeComesBetweenTheMessagesOfOneOperation)
{
    DspHost host{DsiWay::kDsi};
    const HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(18, 0), 0, 0);
    ContendedDSP object;
    object.Attach(dsp);
    ASSERT_NE(object.GetRegion(), 0) << "the host offers the region";
    const struct
    {
        const char* name;
        std::vector<int32_t> replies;
        std::function<void()> operation;
        std::vector<int32_t> sent;
    } cases[] = {
        {"reading the first word (48)", {0x42}, [&] { EXPECT_EQ(object.ReadFirstWord(), 0x42); },
         {0, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 14, 0xFFFFFF, 0xFFFFFF}},
        {"setting the time of day (61)", {0}, [&] { EXPECT_EQ(object.SetTimeOfDay(0x01000005, 2, 3), 0); },
         {12, 0xFFFFFF, 0xFFFFFF, 11, 0xFFFFFF, 0xFFFFFF, 3, 2, 1, 5, 14, 0xFFFFFF, 0xFFFFFF}},
        {"a combined value (66)", {1, 2},
         [&] {
             int64_t value = 0;
             object.GetCombined(7, 8, true, &value);
             EXPECT_EQ(value, (int64_t(1) << 24) + 2);
         },
         {15, 7, 8, 15, 7, 8, 1, 14, 0xFFFFFF, 0xFFFFFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the case, so only the words this case sends are compared.
        const size_t before = SentWords(dsp).size();
        QorKitDsiQueueWords(dsp, c.replies.data(), int32_t(c.replies.size()));
        object.fWaiting = true;
        c.operation();
        const std::vector<int32_t> sent = SentWords(dsp);
        EXPECT_EQ(std::vector<int32_t>(sent.begin() + std::ptrdiff_t(before), sent.end()), c.sent);
        EXPECT_FALSE(object.IsBusy());
    }
}

// InitShell and StartShell issue host commands 0 and 1, plus the command base, instead of calling
// the SInitShell and SStartShell routines. Each one takes and releases the DSP, which adds to its
// use count.
TEST_F(ProcessMessages, StartAndStopAreHostCommandsThatHoldTheDsp)
{
    const int32_t uses = object.GetUseCount();
    EXPECT_EQ(object.InitShell(), 0);
    EXPECT_EQ(object.StartShell(), 0);
    EXPECT_EQ(Commands(dsp), std::vector<int32_t>({0 + 18, 1 + 18})) << "the start vector, then the stop vector";
    EXPECT_EQ(QorKitCallCount("SInitShell") + QorKitCallCount("SStartShell"), 0);
    EXPECT_EQ(object.GetUseCount(), uses + 2) << "each held the DSP";
    EXPECT_FALSE(object.IsBusy());
}

// SetStateData checks both memories and both counts before it sends anything. A null handle, a
// handle smaller than count × 4 bytes, or a negative count returns -108 and sends nothing. Only
// faults in the first memory print a diagnostic.
TEST_F(ProcessMessages, StateDataIsBoundedByBothMemories)
{
    // 12 bytes hold three 4-byte words, and 8 bytes hold two.
    HostHandle three = NewHandle(12);
    HostHandle two = NewHandle(8);
    for (int i = 0; i < 3; ++i)
        reinterpret_cast<int32_t*>(*three)[i] = 0x100 + i;
    for (int i = 0; i < 2; ++i)
        reinterpret_cast<int32_t*>(*two)[i] = 0x200 + i;
    const struct
    {
        const char* name;
        HostHandle first;
        int32_t firstCount;
        HostHandle second;
        int32_t secondCount;
        int32_t result;
        const char* text;
    } cases[] = {
        {"no first memory", nullptr, 1, two, 2, -108, "CProcessDSP::SetStateData anXStateMem == NULL."},
        {"first too small", two, 3, two, 2, -108, "CProcessDSP::SetStateData anXStateMem valid, but too small!"},
        {"negative first count", three, -1, two, 2, -108, "CProcessDSP::SetStateData anXStateMem valid, but too small!"},
        {"second too small", three, 3, two, 3, -108, nullptr},
        {"no second memory", three, 3, nullptr, 1, -108, nullptr},
        {"negative second count", three, 3, two, -2, -108, nullptr},
    };
    for (const auto& c : cases)
    {
        QorKitReset();
        EXPECT_EQ(object.SetStateData(c.first, c.firstCount, c.second, c.secondCount, 7, 4, 5, 6, 9), c.result)
            << c.name;
        EXPECT_TRUE(SentWords(dsp).empty()) << c.name << ": nothing is sent";
        if (c.text != nullptr) {
            EXPECT_EQ(QorKitCallCount((std::string("DsiPrintf ") + c.text).c_str()), 1) << c.name;
        }
    }
    EXPECT_EQ(object.SetStateData(three, 3, two, 2, 7, 4, 5, 6, 9), 0);
    // Traced for the call above (three, 3, two, 2, 7, 4, 5, 6, 9): 9, 6, 9, 5, then the first
    // count 3, then 4 and the three first words, then the second count 2, then 7 and the two
    // second words.
    EXPECT_EQ(SentWords(dsp), std::vector<int32_t>({9, 6, 9, 5, 3, 4, 0x100, 0x101, 0x102, 2, 7, 0x200, 0x201}));
    DisposeHandle(three);
    DisposeHandle(two);
}

// A negative count, or a null word pointer where the count is non-zero, returns -1 and sends
// nothing. An object that was never attached returns -1 from its port calls.
TEST_F(ProcessMessages, BadCountsSendNothing)
{
    int32_t words[2] = {1, 2};
    EXPECT_EQ(object.CommandThenRead(13, -1, words, 2, words), -1);
    EXPECT_EQ(object.CommandThenRead(13, 1, nullptr, 2, words), -1);
    EXPECT_EQ(object.SendThenCommand(13, 0, nullptr, -3, words), -1);
    EXPECT_EQ(object.SendThenCommand(13, 0, nullptr, 2, nullptr), -1);
    EXPECT_EQ(object.SendWords(words, -1), -1);
    EXPECT_EQ(object.ReceiveWords(nullptr, 2), -1);
    EXPECT_TRUE(SentWords(dsp).empty());
    EXPECT_TRUE(Commands(dsp).empty());

    CProcessDSP unbound;
    EXPECT_EQ(unbound.HostCommand(1), -1);
    EXPECT_EQ(unbound.ReceiveWord(), -1);
    EXPECT_EQ(unbound.GetXWord(0, nullptr), -1);
}

// The host's lock service version decides the locking. Version 0 makes no lock. Version 1 makes a
// lock with no name, so the last lock name stays unchanged. Version 2 names its lock after the
// DSP's program, reading at most 32 characters and using "<unknown>" when there is no name.
TEST(DspAccess, TheRegionIsNamedAfterTheDspsProgram)
{
    const struct
    {
        int32_t version;
        const char* codeName;
        int32_t locks;
        const char* lockName;
    } cases[] = {
        {0, "Comp", 0, nullptr},
        {1, "Comp", 1, nullptr},
        {2, "Comp", 1, "CProcessDSP<Comp> cr"},
        {2, "", 1, "CProcessDSP <unknown> cr"},
        {2, nullptr, 1, "CProcessDSP <unknown> cr"},
        // The host fills the record's whole name field, with no terminator left: all of it is the name.
        {2, "ThirtyTwoCharacterProgramNameXYZ", 1, "CProcessDSP<ThirtyTwoCharacterProgramNameXYZ> cr"},
        {2, "AProgramNameLongerThanTheRecordsNameField", 1, "CProcessDSP<AProgramNameLongerThanTheRecords> cr"},
    };
    for (const auto& c : cases)
    {
        DspHost host(DsiWay::kDsi);
        QorKitSetLockServiceVersion(c.version);
        const HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(18, 0), 0, 0);
        QorKitDsiSetCodeName(dsp, c.codeName);
        const std::string nameBefore = QorKitLastLockName();
        {
            CProcessDSP object;
            object.Attach(dsp);
            EXPECT_EQ(QorKitLiveLocks(), c.locks) << c.version;
            // No name: no named lock was made.
            EXPECT_EQ(QorKitLastLockName(), std::string(c.lockName != nullptr ? c.lockName : nameBefore.c_str()));
            const int32_t uses = object.GetUseCount();
            // The access flag starts out clear. While it is set, a second BeginAccess returns
            // false.
            EXPECT_TRUE(object.BeginAccess()) << "the flag was clear";
            EXPECT_EQ(QorKitLockDepth(), c.locks);
            EXPECT_FALSE(object.BeginAccess()) << "already busy";
            object.EndAccess();
            object.EndAccess();
            EXPECT_EQ(QorKitLockDepth(), 0);
            // The two BeginAccess calls and the two EndAccess calls together raise the use count
            // by 2, and the lock ends fully released.
            EXPECT_EQ(object.GetUseCount(), uses + 2);
        }
        EXPECT_EQ(QorKitLiveLocks(), 0) << "the region goes with its object";
    }
}

// A process group whose Lock and Unlock raise and lower depth, so a balanced pair leaves it at 0.
class CountingGroup : public CProcessGroupInterface
{
public:
    int32_t Lock() override { return ++depth; }
    int32_t Unlock() override { return --depth; }
    int32_t depth = 0;
    int32_t maxDepth = 0;
};

// Only selectors 256 to 273 inclusive, eighteen in all, return a routine. 255, 274, negative
// values and large values all return 0.
TEST(DspClientEntry, OnlyTheShellsSelectorsHaveRoutines)
{
    for (HostWord selector : {HostWord(-1), HostWord(0), HostWord(255), HostWord(274), HostWord(100000)})
        EXPECT_EQ(DSPClientEntry(selector), 0) << selector;
    for (HostWord selector = 256; selector <= 273; ++selector)
        EXPECT_NE(DSPClientEntry(selector), 0) << selector;
}

// A shell routine reaches the object only through the DSP's client value. With no value
// registered, or with DSP 0, it returns kMissingObject. Once registered, each selector calls its
// own routine inside a balanced group lock.
TEST(DspClientEntry, RoutinesReachOnlyALiveRegisteredObject)
{
    DspHost host(DsiWay::kDsi);
    const HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(18, 0), 0, 0);
    // Turns a selector's entry into a callable routine; each routine takes the DSP and three
    // words.
    auto routine = [](HostWord selector) { return reinterpret_cast<DSPClientRoutine>(DSPClientEntry(selector)); };
    HostWord word = 0;
    EXPECT_EQ(routine(256)(dsp, 0x10, AddressOf(&word), 0), rtas::kMissingObject) << "no object registered";
    EXPECT_EQ(routine(256)(0, 0x10, AddressOf(&word), 0), rtas::kMissingObject);

    CountingGroup group;
    rtas::SetModuleGroup(&group);
    auto object = std::make_unique<CProcessDSP>();
    object->Attach(dsp);
    rtas::dsp::SetDSPClientVal(dsp, AddressOf(object.get()));
    EXPECT_EQ(routine(256)(dsp, 0x10, AddressOf(&word), 0), 0);
    // A word that no call has changed reads as its own address, so reading at 0x10 returns 0x10.
    EXPECT_EQ(word, 0x10);
    EXPECT_EQ(QorKitCallCount("SGetXWord"), 1);
    EXPECT_EQ(routine(259)(dsp, 1, 2, 3), 0);
    EXPECT_EQ(QorKitCallCount("SChangeXBits"), 1);
    EXPECT_EQ(group.depth, 0) << "the group lock is left again";
    EXPECT_EQ(routine(272)(dsp, 0, 0, 0), 0);
    EXPECT_EQ(QorKitCallCount("SUpdateDSPPeripheral"), 1);
    // Init and start are the process's own start and stop commands.
    routine(266)(dsp, 0, 0, 0);
    routine(267)(dsp, 0, 0, 0);
    EXPECT_EQ(Commands(dsp), std::vector<int32_t>({18, 19}));
    DspCodeInfo info{};
    QorKitDsiSetCodeName(dsp, "Comp");
    // Selector 273 fills DspCodeInfo with the code name set just above and version 1.
    EXPECT_EQ(routine(273)(dsp, 0, AddressOf(&info), 0), 0);
    EXPECT_STREQ(info.name, "Comp");
    EXPECT_EQ(info.version, 1u);

    // The value stays in the host's record after the object is gone: it must not be called through.
    object.reset();
    // After the object is destroyed, its routines and client calls do nothing: no SExecute runs
    // and no command is added. The two commands checked are the ones issued before the reset.
    EXPECT_EQ(routine(262)(dsp, 0, 0, 0), rtas::kMissingObject);
    EXPECT_EQ(QorKitCallCount("SExecute"), 0);
    rtas::dsp::ClientHostCommand(dsp, 3);
    EXPECT_EQ(rtas::dsp::ClientReceiveWord(dsp), 0);
    EXPECT_EQ(Commands(dsp).size(), 2u);
    // The group is set back to nullptr, so later tests do not lock a group object that is about to
    // go.
    rtas::SetModuleGroup(nullptr);
}

// An Onyx chip reaches its five registers through a list of their addresses stored in the record's
// registerBlock. Words are 24 bits with bit 23 as the sign, control flags are masks where a test
// needs every bit set, and a command is written as ((n + 58) << 1) + 1.
TEST(OnyxPort, FiveRegistersAndTheirBits)
{
    DspHost host(DsiWay::kDirect);
    const HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(21, 0), 0, 0);
    volatile uint32_t registers[5] = {};
    DspRecordWord list[5];
    for (int i = 0; i < 5; ++i)
        list[i] = DspRecordWord(AddressOf(const_cast<uint32_t*>(&registers[i])));
    reinterpret_cast<DspRecord*>(dsp)->info.registerBlock = DspRecordWord(AddressOf(list));
    volatile uint32_t& control = registers[0];
    volatile uint32_t& status = registers[1];
    volatile uint32_t& command = registers[2];
    volatile uint32_t& transmit = registers[3];
    volatile uint32_t& receive = registers[4];

    COnyxChipDSP chip;
    chip.Attach(dsp);
    EXPECT_EQ(chip.RegisterAddress(COnyxChipDSP::kStatus), AddressOf(const_cast<uint32_t*>(&status)));
    // Register numbers run from 0 to 4; asking for 5 returns address 0.
    EXPECT_EQ(chip.RegisterAddress(5), 0);
    // The status register is set so that both SendWord and ReceiveWord go ahead without waiting.
    status = 0x1 | 0x4;
    EXPECT_EQ(chip.SendWord(int32_t(0xFFABCDEFu)), 0);
    EXPECT_EQ(transmit, 0xABCDEFu);
    receive = 0x00800000;
    // 0x800000 has bit 23 set, so it is sign-extended to -8388608.
    EXPECT_EQ(chip.ReceiveWord(), -8388608);
    chip.SetControlFlags(8 | 32);
    EXPECT_EQ(control, 40u);
    EXPECT_TRUE(chip.TestControlFlags(8 | 32));
    chip.ClearControlFlags(8);
    EXPECT_FALSE(chip.TestControlFlags(8 | 32));
    EXPECT_EQ(control, 32u);
    command = 0;
    chip.HostCommand(3);
    // Traced for command 3: ((3 + 58) << 1) + 1 = 123.
    EXPECT_EQ(command, uint32_t(((3 + 58) << 1) + 1));

    // With status 0 no word is ready in either direction. TryReceive leaves the word untouched,
    // and TrySend refuses.
    status = 0;
    int32_t word = 7;
    EXPECT_FALSE(chip.TryReceive(&word));
    EXPECT_EQ(word, 7);
    EXPECT_FALSE(chip.TrySend(1));
    EXPECT_EQ(chip.ReceiveWord(), -1) << "the receive bit never came";
}

// A type-26 card gives CPrestoChipDSP. Its commands go through the DSI as (n + 74) << 1, so
// command 2 becomes 152.
TEST(OnyxPort, PrestoSendsItsCommandsShiftedThroughTheDsi)
{
    DspHost host(DsiWay::kDsi);
    const HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(26, 0), 0, 0);
    std::unique_ptr<CProcessDSP> chip(GetNewCProcessDSP(dsp));
    ASSERT_EQ(typeid(*chip), typeid(CPrestoChipDSP));
    chip->Attach(dsp);
    chip->HostCommand(2);
    EXPECT_EQ(Commands(dsp), std::vector<int32_t>({(2 + 74) << 1}));
    EXPECT_EQ(chip->GetAddressOffset(), 0x801800);
}

// The Onyx and Presto chips' further port operations, through the register block and through the DSI.
class OnyxFurtherOperations : public testing::TestWithParam<std::tuple<DsiWay, int32_t>>
{
protected:
    // The register address list must be in the record before the chip is made and attached.
    // dynamic_cast makes sure both card types produce a COnyxChipDSP.
    void SetUp() override
    {
        for (int i = 0; i < 5; ++i)
            list[i] = DspRecordWord(AddressOf(const_cast<uint32_t*>(&registers[i])));
        reinterpret_cast<DspRecord*>(dsp)->info.registerBlock = DspRecordWord(AddressOf(list));
        chip.reset(dynamic_cast<COnyxChipDSP*>(GetNewCProcessDSP(dsp)));
        ASSERT_NE(chip, nullptr);
        chip->Attach(dsp);
        ASSERT_EQ(chip->IsDSIMode(), dsiMode());
    }
    // Sets the tick step back to 0, so the step of 1 set in the discard test does not carry over
    // to later tests.
    void TearDown() override { QorKitSetTickStep(0); }
    bool dsiMode() const { return std::get<0>(GetParam()) == DsiWay::kDsi; }

    // host is declared before dsp, so it is built first and the card and DSP below are added to
    // this test's host.
    DspHost host{std::get<0>(GetParam())};
    HostWord dsp = QorKitDsiAddDsp(QorKitDsiAddCard(std::get<1>(GetParam()), 0), 0, 0);
    volatile uint32_t registers[5] = {};
    DspRecordWord list[5] = {};
    volatile uint32_t& status = registers[1];
    volatile uint32_t& transmit = registers[3];
    volatile uint32_t& receive = registers[4];
    std::unique_ptr<COnyxChipDSP> chip;
};

// For each raised bit from 3 to 6, ReadStatusBit answers true for that bit alone among bits 0 to
// 8. In direct mode it reads the status register, and in DSI mode DSI host bit n + 4. In DSI mode
// bit 6 always reads false.
TEST_P(OnyxFurtherOperations, StatusBitsThreeToSixAndNoOthers)
{
    for (uint32_t raised = 3; raised <= 6; ++raised)
    {
        // The port's own bits are set throughout: they are never what these reads answer.
        status = 0x07u | 1u << raised;
        // DSI host bits 7 to 9 mirror status bits 3 to 5, so both ways show the same raised bit.
        for (uint32_t bit = 3; bit <= 5; ++bit)
            QorKitDsiSetHostBit(dsp, int32_t(bit + 4), bit == raised ? 1 : 0);
        for (uint32_t bit = 0; bit <= 8; ++bit)
        {
            // The DSI has no number for bit 6 and no register is bound in DSI mode.
            const bool expected = bit == raised && !(dsiMode() && bit == 6);
            EXPECT_EQ(chip->ReadStatusBit(bit), expected) << "raised " << raised << ", read " << bit;
        }
    }
    EXPECT_EQ(QorKitCallCount("DsiGetHostBit") > 0, dsiMode());
}

// DiscardReceivedWord takes at most one word and never polls for one. With nothing waiting, no
// tick passes and no register read happens. With two words waiting, exactly one is dropped, so the
// next ReceiveWord returns 0x22.
TEST_P(OnyxFurtherOperations, DiscardingAReceivedWordTakesOneAndNeverWaits)
{
    // The receive register is memory here: the processor's watch on it shows the stand-in every read, as the DSI's
    // queue shows it in DSI mode.
    const HostWord watch = dsiMode() ? 0 : QorKitDsiWatchRegister(AddressOf(const_cast<uint32_t*>(&receive)));
    // The watch is 0 in DSI mode and on systems without one. In that case the direct read counts
    // are skipped.
    const bool watched = watch != 0;
    if (!dsiMode() && !watched)
        std::printf("this system offers no watch on a register: the direct reads are not counted\n");
    auto registerReads = [&] { return QorKitDsiRegisterAccesses(watch); };

    // With a tick step of 1, a difference of exactly 1 between the two TickCount reads shows the
    // discard itself made no tick calls.
    QorKitSetTickStep(1);
    status = 0;
    const uint32_t before = TickCount();
    const int32_t readsBefore = registerReads();
    chip->DiscardReceivedWord();
    EXPECT_EQ(TickCount() - before, 1u) << "no wait for a word that is not there";
    // In DSI mode the discard makes one DsiGetLo24ofS32 call even with the status at 0.
    EXPECT_EQ(QorKitCallCount("DsiGetLo24ofS32"), dsiMode() ? 1 : 0);
    if (watched) {
        EXPECT_EQ(registerReads(), readsBefore) << "no word was there to take";
    }

    // In DSI mode the two words are queued; in direct mode the receive register holds 0x22. Either
    // way, the next read after one discard returns 0x22.
    const int32_t words[] = {0x000011, 0x000022};
    QorKitDsiQueueWords(dsp, words, 2);
    status = 0x04;  // receive data ready
    receive = 0x000022;
    const int32_t readsBeforeWord = registerReads();
    chip->DiscardReceivedWord();
    if (watched) {
        EXPECT_EQ(registerReads() - readsBeforeWord, 1) << "the discard took the word";
    }
    EXPECT_EQ(chip->ReceiveWord(), 0x22) << "the first word was dropped";
    EXPECT_EQ(transmit, 0u);
    EXPECT_TRUE(SentWords(dsp).empty());
    QorKitDsiEndWatch(watch);
}

// SetMemoryBits ORs bits in, ClearMemoryBits clears them and ReplaceMemoryWord writes the whole
// word. Each call goes through its memory's own change routine exactly once and changes only that
// memory.
TEST_P(OnyxFurtherOperations, SetClearAndReplaceBitsOfEachMemory)
{
    enum Change { kSet, kClear, kReplace };
    auto change = [this](Change how, int32_t kind, HostWord address, HostWord bits) {
        return how == kSet     ? chip->SetMemoryBits(kind, address, bits)
               : how == kClear ? chip->ClearMemoryBits(kind, address, bits)
                               : chip->ReplaceMemoryWord(kind, address, bits);
    };
    auto read = [this](int32_t memory, HostWord address) {
        // The word starts at -1, so a read that writes nothing cannot pass for an expected value.
        HostWord word = -1;
        const int16_t result = memory == 0   ? chip->GetXWord(address, &word)
                               : memory == 1 ? chip->GetYWord(address, &word)
                                             : chip->GetPWord(address, &word);
        EXPECT_EQ(result, 0);
        return word;
    };
    const char* changeCalls[3] = {"SChangeXBits", "SChangeYBits", "SChangePBits"};
    // A word no call has changed reads as its own address: each case has an address of its own, and its bits.
    const struct
    {
        Change how;
        HostWord address;
        HostWord bits;
        HostWord expected;
    } cases[] = {
        {kSet, 0x1F0, 0x00F, 0x1FF}, {kClear, 0x2F0, 0x230, 0x0C0}, {kReplace, 0x3F0, 0x123, 0x123},
        {kReplace, 0x4F0, 0, 0},     {kSet, 0x5F0, 0, 0x5F0},
    };
    for (int32_t kind = 0; kind < 3; ++kind)
    {
        for (const auto& c : cases)
        {
            const int32_t calls = QorKitCallCount(changeCalls[kind]);
            EXPECT_EQ(change(c.how, kind, c.address, c.bits), 0);
            EXPECT_EQ(QorKitCallCount(changeCalls[kind]), calls + 1) << kind;
            // Only the kind's own memory changes; those of the kinds still to come are untouched.
            for (int32_t memory = kind; memory < 3; ++memory)
                EXPECT_EQ(read(memory, c.address), memory == kind ? c.expected : c.address)
                    << "kind " << kind << ", memory " << memory;
            EXPECT_FALSE(chip->IsBusy()) << "each call is bracketed by the access guard";
        }
    }
}

// A memory kind outside 0 to 2 returns -1 and calls no change routine. The port queries return 0,
// and the hooks neither log a call nor touch a register.
TEST_P(OnyxFurtherOperations, AnotherKindOfMemoryAndTheEmptyOperationsChangeNothing)
{
    EXPECT_EQ(chip->SetMemoryBits(3, 0x10, 1), -1);
    EXPECT_EQ(chip->ClearMemoryBits(-1, 0x10, 1), -1);
    EXPECT_EQ(chip->ReplaceMemoryWord(7, 0x10, 1), -1);
    EXPECT_EQ(QorKitCallCount("SChangeXBits") + QorKitCallCount("SChangeYBits") + QorKitCallCount("SChangePBits"),
              0);

    const std::string log = testsupport::CallLog();
    EXPECT_EQ(chip->PortQueryA(), 0);
    EXPECT_EQ(chip->PortQueryB(), 0);
    EXPECT_EQ(chip->PortQueryC(), 0);
    chip->PortHookA();
    chip->PortHookB();
    chip->PortHookC();
    EXPECT_EQ(testsupport::CallLog(), log);
    for (const volatile uint32_t& reg : registers)
        EXPECT_EQ(reg, 0u);
}

// Four instances, direct or DSI crossed with card 21 (Onyx) or card 26 (Presto), named like
// "DirectOnyx" and "DsiPresto".
INSTANTIATE_TEST_SUITE_P(OnyxAndPresto, OnyxFurtherOperations,
                         testing::Combine(testing::Values(DsiWay::kDirect, DsiWay::kDsi), testing::Values(21, 26)),
                         [](const testing::TestParamInfo<std::tuple<DsiWay, int32_t>>& info) {
                             return std::string(std::get<0>(info.param) == DsiWay::kDirect ? "Direct" : "Dsi") +
                                    (std::get<1>(info.param) == 21 ? "Onyx" : "Presto");
                         });

}  // namespace
