/*
 * Implements the process message protocol and the access guard that CProcessDSP declares, plus the
 * 321 chip's flags. Most operations build a word list that starts with a message number and pass
 * it to CommandThenRead with fMessageVector, which can read reply words back. Message wraps one
 * exchange in its own AccessBracket, while Exchange relies on a bracket the caller already holds,
 * so several messages can share one hold. BeginAccess and EndAccess enter and leave the
 * lock-service region that Attach makes. C321ChipDSP reads and writes host bits through the DSI.
 */
#include "rtas/framework/dsp/CProcessDSP.h"

#include "rtas/framework/HostLockService.h"
#include "rtas/framework/dsp/DsiEntryPoints.h"
#include "rtas/framework/host/DspSystemServices.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Answered by SetStateData when a memory argument is missing or too small.
constexpr int32_t kParameterError = -108;
// Answered by SetTimeOfDay when the readiness query replies -1.
constexpr int32_t kNotReady = -7433;
// Longer region names are cut to this many characters before newNamedLock.
constexpr size_t kRegionNameLimit = 127;

HostWord addressOf(const void* p)
{
    return HostWord(reinterpret_cast<uintptr_t>(p));
}

// The host's debug output takes length-prefixed texts.
void debugText(const char* text)
{
    unsigned char buffer[256];
    // Capped at 255 so the length fits the single prefix byte, and the text fits the 256-byte
    // buffer after that byte.
    const size_t length = std::min<size_t>(std::strlen(text), 255);
    buffer[0] = uint8_t(length);
    std::memcpy(buffer + 1, text, length);
    DsiPrintf(reinterpret_cast<const char*>(buffer));
}

bool holdsWords(HostHandle memory, int32_t count)
{
    // A negative count fails, and so does a handle or block that is null; a 10-byte block passes
    // for count 2 (10 / 4 = 2) but fails for 3.
    return memory != nullptr && *memory != nullptr && count >= 0 && GetHandleSize(memory) / 4 >= count;
}

// Holds the DSP for one operation's whole exchange: the region and the busy flag from the first word to the last.
class AccessBracket
{
public:
    // Because the destructor leaves the region, every return path out of the enclosing scope
    // clears busy and releases the region.
    explicit AccessBracket(CProcessDSP& dsp) : fDSP(dsp) { fDSP.BeginAccess(); }
    ~AccessBracket() { fDSP.EndAccess(); }
    AccessBracket(const AccessBracket&) = delete;
    AccessBracket& operator=(const AccessBracket&) = delete;

private:
    CProcessDSP& fDSP;
};

}  // namespace

CProcessDSP::CProcessDSP() : CProcessDSP(18, 0xFFC0, 63, 63) {}

CProcessDSP::CProcessDSP(int32_t commandBase, int32_t addressOffset, int32_t firstArea, int32_t secondArea)
    : CDSP(commandBase), fAddressOffset(addressOffset), fFirstArea(firstArea), fSecondArea(secondArea)
{
}

CProcessDSP::~CProcessDSP()
{
    FicLockService* service = rtas::GetHostLockService();
    // The same service and version test as enter and leave, so a region is deleted only under a
    // service that could have made it.
    if (fRegion != 0 && service != nullptr && service->version() > 0)
        service->deleteLock(fRegion);
}

int32_t CProcessDSP::Attach(HostWord dsp)
{
    const int32_t result = CDSP::Attach(dsp);
    FicLockService* service = rtas::GetHostLockService();
    // A region is made only once, and later Attach calls keep it; CDSP::Attach's result is
    // answered either way.
    if (fRegion != 0 || service == nullptr)
        return result;
    const int32_t version = service->version();
    if (version < 1)
        return result;
    // A version 1 service gets an unnamed lock.
    if (version == 1)
    {
        fRegion = service->newLock();
        return result;
    }
    // The host writes the whole record, and its name need not end in a terminator.
    DspCodeInfo info{};
    // The program name is asked for only when a DSP was given; a non-zero result leaves it empty,
    // which gives the "<unknown>" name.
    const std::string program = dsp != 0 && GetCodeInfo(0, addressOf(&info)) == 0
                                    ? std::string(info.name, std::find(std::begin(info.name), std::end(info.name), '\0'))
                                    : std::string();
    // Program "Reverb" gives "CProcessDSP<Reverb> cr".
    std::string name = program.empty() ? "CProcessDSP <unknown> cr" : "CProcessDSP<" + program + "> cr";
    if (name.size() > kRegionNameLimit)
        name.resize(kRegionNameLimit);
    fRegion = service->newNamedLock(name.c_str());
    return result;
}

bool CProcessDSP::BeginAccess()
{
    FicLockService* service = rtas::GetHostLockService();
    if (fRegion != 0 && service != nullptr && service->version() > 0)
        service->enter(fRegion);
    // Counts every BeginAccess and is never lowered.
    ++fUseCount;
    const bool wasClear = !fBusy;
    fBusy = true;
    return wasClear;
}

void CProcessDSP::EndAccess()
{
    // Busy is cleared before the region is left, so no other holder can see it still set.
    fBusy = false;
    FicLockService* service = rtas::GetHostLockService();
    if (fRegion != 0 && service != nullptr && service->version() > 0)
        service->leave(fRegion);
}

// Like the shell calls they stand in for, start and stop hold the DSP while they command it.
int16_t CProcessDSP::InitShell()
{
    AccessBracket bracket(*this);
    return int16_t(HostCommand(fStartVector));
}

int16_t CProcessDSP::StartShell()
{
    AccessBracket bracket(*this);
    return int16_t(HostCommand(fStopVector));
}

int16_t CProcessDSP::GetCodeInfo(HostWord codeIdentifier, HostWord info)
{
    // A process keeps no code information of its own here, so the first query always answers "none" (-7026) and the
    // DSI's answer stands.
    return CDSP::GetCodeInfo(codeIdentifier, info);
}

int32_t CProcessDSP::Exchange(std::initializer_list<int32_t> words, int32_t readCount, int32_t* out)
{
    // There is no bracket here, so the caller must already hold the DSP.
    return CommandThenRead(fMessageVector, readCount, out, words);
}

int32_t CProcessDSP::Message(std::initializer_list<int32_t> words, int32_t readCount, int32_t* out)
{
    AccessBracket bracket(*this);
    return Exchange(words, readCount, out);
}

int32_t CProcessDSP::ReadFirstWord()
{
    int32_t word = 0;
    AccessBracket bracket(*this);
    // Both message-0 exchanges share one hold: the first reads one word, and the second sends the
    // same words and reads nothing.
    Exchange({0, -1, -1}, 1, &word);
    Exchange({0, -1, -1}, 0, nullptr);
    return word;
}

int32_t CProcessDSP::PlaceBlock(int32_t which, int32_t a, int32_t b, int32_t c, int32_t d)
{
    // With the default offset 0xFFC0, d = 0 is sent as 0xFFC0.
    Message({which, a, b, c, d + fAddressOffset}, 0, nullptr);
    return 0;
}

int32_t CProcessDSP::PlaceBlockInDefaultArea(int32_t which, int32_t a, int32_t b, int32_t c)
{
    // A which of 1 takes the first area, and any other value the second.
    return PlaceBlock(which, a, b, c, which == 1 ? fFirstArea : fSecondArea);
}

int32_t CProcessDSP::SendTriple(int32_t which, int32_t a, int32_t b, int32_t c)
{
    Message({which, a, b, c}, 0, nullptr);
    return 0;
}

int32_t CProcessDSP::SendFlagged(int32_t which, int32_t a, int32_t b, bool flag)
{
    // A true flag sends all 24 low bits set.
    Message({which, a, b, flag ? 0xFFFFFF : 0}, 0, nullptr);
    return 0;
}

void CProcessDSP::SetSavedAddress(int32_t a)
{
    // The stored value is the caller's a without the offset; both saved addresses start at -1.
    fSavedA = a;
    Message({7, -1, -1, a + fAddressOffset}, 0, nullptr);
}

void CProcessDSP::SetSavedAddresses(int32_t a, int32_t b)
{
    fSavedA = a;
    fSavedB = b;
    Message({8, -1, -1, a + fAddressOffset, b + fAddressOffset}, 0, nullptr);
}

void CProcessDSP::GetSavedAddresses(int32_t* a, int32_t* b) const
{
    if (a != nullptr)
        *a = fSavedA;
    if (b != nullptr)
        *b = fSavedB;
}

int32_t CProcessDSP::SetStateData(HostHandle firstMemory, int32_t firstCount, HostHandle secondMemory,
                                  int32_t secondCount, int32_t thirdValue, int32_t d, int32_t e, int32_t f, int32_t g)
{
    if (firstMemory == nullptr)
    {
        debugText("CProcessDSP::SetStateData anXStateMem == NULL.");
        return kParameterError;
    }
    if (!holdsWords(firstMemory, firstCount))
    {
        debugText("CProcessDSP::SetStateData anXStateMem valid, but too small!");
        return kParameterError;
    }
    // The second memory is read just like the first, so it is held to the same bound.
    if (secondCount < 0 || (secondCount > 0 && !holdsWords(secondMemory, secondCount)))
        return kParameterError;
    // The layout is 9, f, g, e, firstCount, d, the first words, secondCount, thirdValue, then the
    // second words; firstCount 2 with secondCount 0 sends 10 words.
    std::vector<int32_t> words = {9, f, g, e, firstCount, d};
    const auto* first = reinterpret_cast<const int32_t*>(*firstMemory);
    words.insert(words.end(), first, first + firstCount);
    words.push_back(secondCount);
    words.push_back(thirdValue);
    if (secondCount > 0)
    {
        const auto* second = reinterpret_cast<const int32_t*>(*secondMemory);
        words.insert(words.end(), second, second + secondCount);
    }
    // The bracket is taken only after every check, so rejected input never enters the region.
    AccessBracket bracket(*this);
    CommandThenRead(fMessageVector, 0, nullptr, int32_t(words.size()), words.data());
    return 0;
}

int32_t CProcessDSP::SetTimeOfDay(int32_t a, int32_t b, int32_t c)
{
    // The readiness answer holds only while nobody else talks to the DSP: both messages in one bracket.
    AccessBracket bracket(*this);
    int32_t ready = 0;
    Exchange({12, -1, -1}, 1, &ready);
    if (ready == -1)
        return kNotReady;
    // a is sent as its bits above 24 and its low 24 bits: 0x1234567 becomes 1 and 0x234567.
    Exchange({11, -1, -1, c, b, a >> 24, a & 0xFFFFFF}, 0, nullptr);
    return 0;
}

int32_t CProcessDSP::ReadWordAt(int32_t a, int32_t b)
{
    int32_t word = 0;
    Message({13, a, b}, 1, &word);
    return word;
}

int32_t CProcessDSP::QueryReady()
{
    int32_t word = 0;
    Message({12, -1, -1}, 1, &word);
    return word;
}

void CProcessDSP::SendMessage14()
{
    Message({14, -1, -1}, 0, nullptr);
}

void CProcessDSP::SetRunFlag(bool flag)
{
    int32_t discarded[2] = {};
    // Two reply words are read and thrown away.
    Message({15, -1, -1, flag ? 1 : 0}, 2, discarded);
}

void CProcessDSP::GetCombined(int32_t a, int32_t b, bool flag, int64_t* value)
{
    // Nothing is sent, and *value is left as it was.
    if (b == -1)
        return;
    int32_t words[2] = {};
    {
        AccessBracket bracket(*this);
        Exchange({15, a, b}, 0, nullptr);
        // The first message 15 reads nothing; this second one adds the flag word and reads two
        // words.
        Exchange({15, a, b, flag ? 1 : 0}, 2, words);
    }
    if (value != nullptr)
        *value = int64_t(words[0]) * (int64_t(1) << 24) + (words[1] & 0xFFFFFF);
}

void CProcessDSP::GetCurrentTimeOfDay(int64_t* value)
{
    int32_t words[2] = {};
    Message({16, -1, -1}, 2, words);
    // A negative high word is only reported; the value is still computed and stored.
    if (words[0] < 0)
        debugText("CProcessDSP::GetCurrentTimeOfDay TODHi is negative!;g");
    if (value != nullptr)
        *value = int64_t(words[0]) * (int64_t(1) << 24) + (words[1] & 0xFFFFFF);
}

void CProcessDSP::TouchRegion()
{
    // Enters and leaves the region at once without sending anything.
    AccessBracket bracket(*this);
}

bool CProcessDSP::TrySend(int32_t word)
{
    // Answers true whatever SendWord returns.
    SendWord(word);
    return true;
}

bool CProcessDSP::TryReceive(int32_t* word)
{
    const int32_t received = ReceiveWord();
    if (word != nullptr)
        *word = received;
    return true;
}

// ---- C321ChipDSP ----

C321ChipDSP::C321ChipDSP() : CGenericDSP(58, 0x801800, 511, 510) {}

namespace {

bool dsiBit(HostWord dsp, HostWord bit)
{
    HostWord value = 0;
    // False when there is no DSP, when the call fails, or when the bit reads 0.
    return dsp != 0 && rtas::dsi::GetHostBit(dsp, bit, addressOf(&value)) == 0 && value != 0;
}

}  // namespace

bool C321ChipDSP::TestFlagA()
{
    return dsiBit(fDSP, 5);
}

bool C321ChipDSP::TestFlagB()
{
    return dsiBit(fDSP, 7);
}

void C321ChipDSP::RaiseFlagA()
{
    // Without a DSP the bit is left alone.
    if (fDSP != 0)
        rtas::dsi::SetHostBit(fDSP, 5, 1);
}

void C321ChipDSP::LowerFlagA()
{
    if (fDSP != 0)
        rtas::dsi::SetHostBit(fDSP, 5, 0);
}
