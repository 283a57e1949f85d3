// Process blocks: the effect's call, the transport, MIDI events with their limit, and blocks that meet bank work.
#include "rtas/tests/bridge/WrapperFixture.h"

#include "interfaces/vst2/Opcodes.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using WrapperProcess = WrapperFixture;

struct Rows
{
    float in0[64], in1[64], out0[64], out1[64];
    float* inputs[4] = {in0, in1, in0, in0};
    float* outputs[2] = {out0, out1};
    Rows()
    {
        for (int i = 0; i < 64; ++i) {
            in0[i] = float(i + 1);
            in1[i] = -float(i + 1);
            out0[i] = out1[i] = 999.0f;
        }
    }
};

TEST_F(WrapperProcess, ABlockRunsTheEffectOnce)
{
    CPluginWrapper& w = load();
    Rows rows;
    w.ProcessEffectBlock(rows.inputs, rows.outputs, 32, nullptr);
    EXPECT_EQ(countOf(kCallProcessReplacing), 1);
    EXPECT_EQ(rows.out0[31], 16.0f);
    EXPECT_EQ(rows.out1[31], -16.0f);
    EXPECT_EQ(rows.out0[32], 999.0f) << "nothing past the block";
    EXPECT_EQ(countOf(effProcessEvents), 0) << "no events, no events request";
}

TEST_F(WrapperProcess, TransportSetsTempoPositionAndPlayingChanges)
{
    CPluginWrapper& w = load();
    Rows rows;
    CPluginWrapperTransport transport;
    transport.tempo = 90.0;
    transport.positionTicks = 2400000;  // 2.5 quarter notes
    transport.playing = true;
    w.ProcessEffectBlock(rows.inputs, rows.outputs, 8, &transport);
    const EffectTimeInfo* info = w.GetTimeInfo();
    EXPECT_EQ(info->tempo, 90.0);
    EXPECT_EQ(info->ppqPos, 2.5);
    EXPECT_EQ(info->flags & 0x2, 0x2);
    EXPECT_EQ(info->flags & 0x1, 0) << "the changed bit lasts one block";
    EXPECT_EQ(info->flags & 0x600, 0x600);

    transport.playing = false;
    w.ProcessEffectBlock(rows.inputs, rows.outputs, 8, &transport);
    EXPECT_EQ(info->flags & 0x3, 0);
    w.ProcessEffectBlock(rows.inputs, rows.outputs, 8, nullptr);
    EXPECT_EQ(info->tempo, 90.0) << "a block without transport leaves it";
}

// What the effect was told, in order, from the log's entry first on: R resume, S suspend, P a parameter set,
// C a chunk set, X a block. Other requests are left out.
std::string Trace(const RecordingLog& log, int32_t first)
{
    std::string trace;
    for (int32_t i = first; i < log.callCount; ++i) {
        const RecordedCall& call = log.calls[i];
        if (call.opcode == effMainsChanged)
            trace += call.value != 0 ? 'R' : 'S';
        else if (call.opcode == effSetChunk)
            trace += 'C';
        else if (call.opcode == kCallSetParameter)
            trace += 'P';
        else if (call.opcode == kCallProcessReplacing)
            trace += 'X';
    }
    return trace;
}

// The effect takes its settings without a glide only when it is resumed: settings that reach it after a resume and
// before any audio make the first block resume it again, and nothing else does.
TEST_F(WrapperProcess, SettingsAfterTheResumeAreResumedIntoBeforeTheFirstBlock)
{
    struct Case
    {
        const char* what;
        std::string steps;  // r Resume, s Suspend, p a new parameter value, h the value the effect holds,
                            // c a saved state restored, x a block
        const char* trace;
    } cases[] = {
        {"a parameter after the resume", "rpxx", "RPRXX"},
        {"a state restored after the resume", "rcx", "RCRX"},
        {"settings before the resume", "prx", "PRX"},
        {"no settings", "rxx", "RXX"},
        {"the value the effect already holds", "rhx", "RX"},
        {"a parameter after the first block", "rxpx", "RXPX"},
        {"a parameter while suspended", "rspx", "RSPX"},
        {"a second resume", "rpxrpx", "RPRXRPRX"},
    };
    RecordingEffectConfig chunks;
    chunks.flags |= kFlagProgramChunks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPluginWrapper& w = load(chunks);
        std::vector<uint8_t> state(256);
        state.resize(w.SaveEffectState(state.data(), state.size()));
        ASSERT_FALSE(state.empty());
        const int32_t first = log().callCount;
        Rows rows;
        float value = 0.0f;
        for (char step : c.steps) {
            switch (step) {
            case 'r': w.Resume(); break;
            case 's': w.Suspend(); break;
            case 'p': w.SetParameter(1, value += 0.25f); break;
            case 'h': w.SetParameter(1, w.GetParameter(1)); break;
            case 'c': w.RestoreEffectState(state.data(), int(state.size())); break;
            case 'x': w.ProcessEffectBlock(rows.inputs, rows.outputs, 16, nullptr); break;
            }
        }
        EXPECT_EQ(Trace(log(), first), c.trace);
    }
}

TEST_F(WrapperProcess, MidiEventsReachTheNextBlockUpToTheLimit)
{
    CPluginWrapper& w = load();
    for (int i = 0; i < 1025; ++i)
        w.QueueMidiEvent(0x90, 60, uint8_t(i), 7, i);
    Rows rows;
    w.ProcessEffectBlock(rows.inputs, rows.outputs, 16, nullptr);
    ASSERT_EQ(countOf(effProcessEvents), 1);
    EXPECT_EQ(log().lastEventCount, 1024) << "the 1025th event was dropped";
    // The event as the effect reads it: type 1, size 32, delta frames at 8, the MIDI bytes at 24 to 27.
    int32_t words[3];
    std::memcpy(words, log().firstEvent, sizeof words);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 32);
    EXPECT_EQ(words[2], 0);
    EXPECT_EQ(log().firstEvent[24], 0x90);
    EXPECT_EQ(log().firstEvent[25], 60);
    EXPECT_EQ(log().firstEvent[26], 0);
    EXPECT_EQ(log().firstEvent[27], 7);
    for (int b : {12, 16, 20, 28, 29, 30, 31})
        EXPECT_EQ(log().firstEvent[b], 0) << "byte " << b;

    // Both blocks are empty again: the next block sends nothing, and the queue takes events again.
    w.ProcessEffectBlock(rows.inputs, rows.outputs, 16, nullptr);
    EXPECT_EQ(countOf(effProcessEvents), 1);
    w.QueueMidiEvent(0x80, 60, 0, 0, 3);
    w.ProcessEffectBlock(rows.inputs, rows.outputs, 16, nullptr);
    EXPECT_EQ(countOf(effProcessEvents), 2);
    EXPECT_EQ(log().lastEventCount, 1);
}

TEST_F(WrapperProcess, ABlockDuringBankWorkPassesTheDryInput)
{
    CPluginWrapper& w = load();
    Rows rows;
    w.beginBankWork();
    w.ProcessEffectBlock(rows.inputs, rows.outputs, 32, nullptr);
    w.endBankWork();
    EXPECT_EQ(countOf(kCallProcessReplacing), 0) << "the effect is not called while its bank is rewritten";
    for (int i = 0; i < 32; ++i) {
        ASSERT_EQ(rows.out0[i], rows.in0[i]);
        ASSERT_EQ(rows.out1[i], rows.in1[i]);
    }
    EXPECT_EQ(rows.out0[32], 999.0f);

    // A mono effect's one input feeds both outputs.
    RecordingEffectConfig mono;
    mono.numInputs = 1;
    CPluginWrapper& m = load(mono);
    Rows monoRows;
    m.beginBankWork();
    m.ProcessEffectBlock(monoRows.inputs, monoRows.outputs, 8, nullptr);
    m.endBankWork();
    EXPECT_EQ(monoRows.out1[7], monoRows.in0[7]);
}

// An effect that claims more rows than a block brings (8 inputs, 6 outputs): a block that meets bank work or the
// unload passes the dry input to the two output rows and reads nothing past the row arrays, which lie on the heap
// with exactly the rows a block has, so AddressSanitizer sees any step beyond them.
TEST_F(WrapperProcess, ADryBlockOfAWideEffectStaysInsideTheBlocksRows)
{
    RecordingEffectConfig wide;
    wide.numInputs = 8;
    wide.numOutputs = 6;
    CPluginWrapper& w = load(wide);
    Rows rows;
    std::vector<float*> inputs(rows.inputs, rows.inputs + kWrapperInputRows);
    std::vector<float*> outputs(rows.outputs, rows.outputs + kWrapperOutputRows);
    w.beginBankWork();
    w.ProcessEffectBlock(inputs.data(), outputs.data(), 32, nullptr);
    w.endBankWork();
    EXPECT_EQ(rows.out0[31], rows.in0[31]);
    EXPECT_EQ(rows.out1[31], rows.in1[31]);

    // A block that arrives while the unload waits in the effect's close request.
    std::fill(std::begin(rows.out0), std::end(rows.out0), 999.0f);
    std::fill(std::begin(rows.out1), std::end(rows.out1), 999.0f);
    log().closeEntered = 0;
    log().holdClose = 1;
    std::thread gui([&] { w.UnloadEffectLibrary(); });
    while (log().closeEntered.load() == 0)
        std::this_thread::yield();
    w.ProcessEffectBlock(inputs.data(), outputs.data(), 16, nullptr);
    log().holdClose = 0;
    gui.join();
    EXPECT_EQ(rows.out0[15], rows.in0[15]);
    EXPECT_EQ(rows.out1[15], rows.in1[15]);
    EXPECT_EQ(rows.out0[16], 999.0f);
}

TEST_F(WrapperProcess, BankWorkWaitsForTheBlockInProgress)
{
    CPluginWrapper& w = load();
    RecordingEffect* e = effect();
    e->holdProcess = 1;
    Rows rows;
    std::thread audio([&] { w.ProcessEffectBlock(rows.inputs, rows.outputs, 16, nullptr); });
    while (e->processEntered == 0)
        std::this_thread::yield();

    std::atomic<bool> bankStarted{false};
    std::thread gui([&] {
        w.beginBankWork();
        bankStarted = true;
        w.endBankWork();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(bankStarted.load()) << "bank work began while a block was in the effect";
    e->holdProcess = 0;
    audio.join();
    gui.join();
    EXPECT_TRUE(bankStarted.load());
}

// Blocks and bank work hammering each other: the effect never runs while bank work holds the audio path off.
TEST_F(WrapperProcess, BlocksAndBankWorkNeverOverlap)
{
    CPluginWrapper& w = load();
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        Rows rows;
        while (!stop)
            w.ProcessEffectBlock(rows.inputs, rows.outputs, 4, nullptr);
    });
    int overlaps = 0;
    // Enough rounds for the audio thread to have run blocks in between, however slowly it is scheduled (under an
    // emulator it may not start before a fixed number of rounds is over); bounded in time.
    const int32_t atStart = log().processCount.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; (i < 2000 || log().processCount.load() - atStart < 20) &&
                    std::chrono::steady_clock::now() < deadline;
         ++i) {
        w.beginBankWork();
        const int32_t before = log().processCount.load();
        std::this_thread::yield();
        const int32_t after = log().processCount.load();
        w.endBankWork();
        overlaps += after != before ? 1 : 0;
    }
    stop = true;
    audio.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_GT(log().processCount.load(), 0) << "the audio thread ran between the bank work";
}

}  // namespace
