// The VST 2 base classes on their own, under a probe effect: the host requests they send, the program request's
// bound, and the editor requests with and without an editor.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "effect/editor/AEffEditor.h"
#include "effect/vst2/AudioEffectX.h"

namespace {

// One call the probe host received, its five arguments kept as they came so that a case can
// compare them all at once.
struct Request
{
    int32_t opcode;
    int32_t index;
    intptr_t value;
    void* ptr;
    float opt;
    // Every field must match exactly, the float opt included, so a wrapper that sends anything but
    // 0 there fails its case.
    bool operator==(const Request& other) const
    {
        return opcode == other.opcode && index == other.index && value == other.value && ptr == other.ptr &&
               opt == other.opt;
    }
};

// Shared by recordingHost and the tests; each test clears it before it counts, since it lives on
// across tests.
std::vector<Request> gRequests;
// What recordingHost answers to every request; the tests switch it between 1 and 0 to see whether
// a wrapper passes the host's answer on.
intptr_t gAnswer = 0;

// Appends the request and answers gAnswer; the record pointer is not looked at.
intptr_t recordingHost(EffectRecord*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    gRequests.push_back({opcode, index, value, ptr, opt});
    return gAnswer;
}

// An AudioEffectX with nothing of its own but a recorded setProgram; the 3 passed to the base is
// the program count that the program-request test expects as its bound.
class ProbeEffect : public AudioEffectX
{
public:
    explicit ProbeEffect(HostCallback host) : AudioEffectX(host, 3, 4) {}
    // Keeps every program that gets past the base, in order, so the test sees which requests were
    // dropped.
    void setProgram(int32_t program) override { programs.push_back(program); }
    std::vector<int32_t> programs;
};

// An editor without windows that records the keys it is given and answers as told.
class KeyEditor : public AEffEditor
{
public:
    explicit KeyEditor(AudioEffect* effect) : AEffEditor(effect) {}
    bool onKeyDown(KeyRecord& key) override { return take("down", key); }
    bool onKeyUp(KeyRecord& key) override { return take("up", key); }

    bool handles = false;
    std::vector<std::string> keys;

private:
    // Writes the direction and the key's three fields as decimal numbers, so 'q' shows as 113, and
    // answers with handles.
    bool take(const char* direction, const KeyRecord& key)
    {
        keys.push_back(std::string(direction) + " " + std::to_string(key.character) + " " +
                       std::to_string(key.virtualKey) + " " + std::to_string(key.modifiers));
        return handles;
    }
};

TEST(EffectBase, HostRequestWrappersSendTheirOpcodesAndAnswerFalseWithoutAHost)
{
    // Only its address is used: a non-null pointer that the wrappers must hand to the host
    // unchanged.
    int record = 0;
    void* const data = &record;
    struct Case
    {
        const char* name;
        std::function<intptr_t(AudioEffect&)> call;
        Request expected;
    };
    // Each case names the exact request its wrapper must send; for example sizeWindow(811, 286)
    // must arrive as index 811 and value 286, and wantEvents as value 1 with no argument of its
    // own.
    const std::vector<Case> cases = {
        {"process events", [&](AudioEffect& e) { return intptr_t(e.sendEventsToHost(data)); }, {8, 0, 0, data, 0}},
        {"open file selector", [&](AudioEffect& e) { return intptr_t(e.openFileSelector(data)); }, {45, 0, 0, data, 0}},
        {"close file selector", [&](AudioEffect& e) { return intptr_t(e.closeFileSelector(data)); },
         {46, 0, 0, data, 0}},
        {"update display", [](AudioEffect& e) { return intptr_t(e.updateDisplay()); }, {42, 0, 0, nullptr, 0}},
        {"begin edit", [](AudioEffect& e) { return intptr_t(e.beginEdit(7)); }, {43, 7, 0, nullptr, 0}},
        {"end edit", [](AudioEffect& e) { return intptr_t(e.endEdit(7)); }, {44, 7, 0, nullptr, 0}},
        {"size window", [](AudioEffect& e) { return intptr_t(e.sizeWindow(811, 286)); }, {15, 811, 286, nullptr, 0}},
        {"wants events", [](AudioEffect& e) { return intptr_t(e.wantEvents()); }, {6, 0, 1, nullptr, 0}},
        {"time info", [](AudioEffect& e) { return reinterpret_cast<intptr_t>(e.getTimeInfo(0x600)); },
         {7, 0, 0x600, nullptr, 0}},
        {"I/O changed", [](AudioEffect& e) { return intptr_t(e.ioChanged()); }, {13, 0, 0, nullptr, 0}},
    };
    for (const Case& c : cases) {
        // A fresh effect for each case, so no earlier request sits in the log.
        ProbeEffect effect(&recordingHost);
        gRequests.clear();
        // With 1 as the host's answer, a nonzero result can only be that answer passed on.
        gAnswer = 1;
        EXPECT_NE(c.call(effect), 0) << c.name;
        ASSERT_EQ(gRequests.size(), 1u) << c.name;
        // The opcode is printed because the comparison alone does not say which field differed.
        EXPECT_TRUE(gRequests[0] == c.expected) << c.name << ": opcode " << gRequests[0].opcode;
        gAnswer = 0;
        EXPECT_EQ(c.call(effect), 0) << c.name << ": the host's 0 is passed on";

        // A null callback: every wrapper must answer 0 instead of calling through.
        ProbeEffect hostless(nullptr);
        EXPECT_EQ(c.call(hostless), 0) << c.name << " without a host";
    }
}

TEST(EffectBase, SetProgramReachesTheEffectBelowTheProgramCountWithNoLowerBound)
{
    ProbeEffect effect(nullptr);
    EffectRecord* record = effect.getRecord();
    // 3 and 5 test the bound itself; INTPTR_MAX must be dropped as well, although cut to 32 bits
    // on a 64-bit build it would read as -1 and pass.
    const std::vector<intptr_t> values = {0, 2, 3, 5, -7, INTPTR_MAX};
    for (intptr_t value : values)
        EXPECT_EQ(record->dispatcher(record, 2, 0, value, nullptr, 0.0f), 0) << value;
    // Only values below the count of 3 arrive, the negative one among them.
    EXPECT_EQ(effect.programs, (std::vector<int32_t>{0, 2, -7}));
}

TEST(EffectBase, EditorRequestsAnswerZeroWithoutAnEditor)
{
    ProbeEffect effect(nullptr);
    EffectRecord* record = effect.getRecord();
    int parent = 0;
    EditorRect* rect = nullptr;
    // The rectangle pointer is left null, so no editor rectangle is handed back.
    EXPECT_EQ(record->dispatcher(record, 13, 0, 0, &rect, 0.0f), 0);
    EXPECT_EQ(rect, nullptr);
    // Index, value, pointer and opt are all nonzero, so a default that echoed any of them would
    // show.
    for (int32_t opcode : {14, 15, 19, 59, 60, 61})
        EXPECT_EQ(record->dispatcher(record, opcode, 'a', 1, &parent, 2.0f), 0) << opcode;
}

TEST(EffectBase, KeyRequestsCarryCharacterVirtualKeyAndModifiersToTheEditor)
{
    ProbeEffect effect(nullptr);
    auto* editor = new KeyEditor(&effect);  // the base's teardown frees it
    effect.setEditor(editor);
    EffectRecord* record = effect.getRecord();
    // The index carries the character, the value the virtual key and opt the modifiers: 'q', 13
    // and 4.0 are recorded as "down 113 13 4", and the unhandled key answers 0.
    EXPECT_EQ(record->dispatcher(record, 59, 'q', 13, nullptr, 4.0f), 0) << "a key the editor did not handle";
    editor->handles = true;
    // Once the editor handles keys, the request answers 1.
    EXPECT_EQ(record->dispatcher(record, 59, 0, 11, nullptr, 1.0f), 1);
    // Opcode 60 goes to onKeyUp instead.
    EXPECT_EQ(record->dispatcher(record, 60, 'q', 0, nullptr, 2.0f), 1);
    EXPECT_EQ(editor->keys, (std::vector<std::string>{"down 113 13 4", "down 0 11 1", "up 113 0 2"}));
}

// The pin question's host answer 0 means connected; without a host nothing is connected, as every wrapper answers
// false then.
TEST(EffectBase, PinConnectedAsksWithTheDirectionAndIsFalseWithoutAHost)
{
    ProbeEffect effect(&recordingHost);
    for (intptr_t answer : {0, 1}) {
        gRequests.clear();
        gAnswer = answer;
        // The host's 0 means connected, so an answer of 0 gives true and an answer of 1 gives
        // false.
        EXPECT_EQ(effect.isInputConnected(1), answer == 0);
        EXPECT_EQ(effect.isOutputConnected(0), answer == 0);
        ASSERT_EQ(gRequests.size(), 2u);
        // The value tells the direction: 0 for the input pin asked by index, 1 for the output.
        EXPECT_TRUE(gRequests[0] == (Request{4, 1, 0, nullptr, 0}));
        EXPECT_TRUE(gRequests[1] == (Request{4, 0, 1, nullptr, 0}));
    }
    ProbeEffect hostless(nullptr);
    EXPECT_FALSE(hostless.isInputConnected(0));
    EXPECT_FALSE(hostless.isOutputConnected(0));
}

// The extended base answers every request a product does not override with 0 (false or nothing), as the other
// defaults do; only the VST version and the total-samples echo give something of their own.
TEST(EffectBase, ExtendedRequestsAnswerZeroUntilAProductOverridesThem)
{
    ProbeEffect effect(nullptr);
    EffectRecord* record = effect.getRecord();
    // Every opcode from 25 to 79 except the two with answers of their own, each asked with index 0
    // and 3.
    for (int32_t opcode = 25; opcode <= 79; ++opcode) {
        if (opcode == 58 || opcode == 73)
            continue;
        // A zeroed, 8-aligned buffer of 512 bytes for requests that write through ptr, made fresh
        // for each opcode so one request's writes never reach the next.
        alignas(8) char buffer[512] = {};
        for (int32_t index : {0, 3})
            EXPECT_EQ(record->dispatcher(record, opcode, index, 0, buffer, 0.0f), 0)
                << "opcode " << opcode << ", index " << index;
    }
    // Opcode 58 answers 2400 whatever its arguments.
    EXPECT_EQ(record->dispatcher(record, 58, 0, 0, nullptr, 0.0f), 2400);
    // Opcode 73 echoes its value, 512 here.
    EXPECT_EQ(record->dispatcher(record, 73, 0, 512, nullptr, 0.0f), 512);
}

}  // namespace
