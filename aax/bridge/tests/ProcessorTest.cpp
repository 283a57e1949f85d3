// The processor with the real effect, loaded from beside the test program (the build copies it there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "aax/bridge/PellixAudioProcessor.h"
#include "aax/bridge/tests/BridgeTestSupport.h"
#include "interfaces/vst2/Opcodes.h"

namespace {

using bridgetest::Notice;

class Processor : public ::testing::Test
{
protected:
    // Asserts the record exists before adding the listener, because a fatal failure in SetUp makes
    // googletest skip the test body, so no test goes on to use a null record.
    void SetUp() override
    {
        processor = std::make_unique<PellixAudioProcessor>();
        ASSERT_NE(processor->effectRecord(), nullptr) << "the effect library must lie beside the test program";
        processor->addListener(&listener);
    }
    // Detaches the listener so the processor holds no pointer to it while the fixture's members
    // are being destroyed.
    void TearDown() override
    {
        if (processor)
            processor->removeListener(&listener);
    }
    EffectRecord* record() { return processor->effectRecord(); }
    // Sends a request to the static host callback as the loaded effect would, passing this
    // fixture's record; omitted arguments are zero, null or 0.0f.
    intptr_t callback(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return PellixAudioProcessor::effectHostCallback(record(), opcode, index, value, ptr, opt);
    }
    // Keeps only the Changed notices, in the order the listener received them, so gesture begin
    // and end notices do not disturb counts and indices.
    std::vector<Notice> changes()
    {
        std::vector<Notice> result;
        for (const Notice& notice : listener.notices())
            if (notice.kind == Notice::Changed)
                result.push_back(notice);
        return result;
    }

    // Declared first so it is destroyed last: the processor and listener are torn down while the
    // JUCE GUI state still exists.
    juce::ScopedJuceInitialiser_GUI juce_;
    bridgetest::RecordingListener listener;
    std::unique_ptr<PellixAudioProcessor> processor;
};

// The record's resvd1 word holds the processor's address, which is how the static callback finds
// the processor; the other checks show counts, latency and programs are read from the record.
TEST_F(Processor, HoldsTheLoadedEffectsRecordAndMirrorsItsCounts)
{
    EXPECT_EQ(record()->resvd1, reinterpret_cast<intptr_t>(processor.get()));
    EXPECT_TRUE(processor->isInitialised());
    EXPECT_EQ(processor->getNumParameters(), 16);
    EXPECT_EQ(processor->getNumPrograms(), record()->numPrograms);
    EXPECT_EQ(processor->getName(), "Qor Kalvenor");
    EXPECT_EQ(processor->getInputChannelName(0), "1");
    EXPECT_EQ(processor->getOutputChannelName(1), "2");
    EXPECT_EQ(processor->getLatencySamples(), record()->initialDelay);
    // A fresh processor reports a push countdown of -1; the host callback test shows it at 3 after
    // a run of requests.
    EXPECT_EQ(processor->pushCountdown(), -1);
}

// Names carry the index and a colon; the second argument caps the length, so "8: T" is four
// characters, and index 3 shows the placeholder "-".
TEST_F(Processor, BridgeParameterNamesAndWhichAreAutomatable)
{
    EXPECT_EQ(processor->getParameterName(8), "8: Threshold");
    EXPECT_EQ(processor->getParameterName(8, 4), "8: T");
    EXPECT_EQ(processor->getParameterName(3), "3: -");
    const struct
    {
        int index;
        bool automatable;
    } cases[] = {{0, true}, {3, false}, {7, false}, {8, true}, {14, false}, {15, false}, {-1, false}, {16, false}};
    for (const auto& c : cases)
        EXPECT_EQ(processor->isParameterAutomatable(c.index), c.automatable) << c.index;
}

TEST_F(Processor, ProbeCountsDistinctTextsFillsTheCacheAndRestoresTheValue)
{
    // Known values are set before probing so the checks after the probes can show that each probe
    // put its parameter's value back.
    processor->setEffectParameter(8, 0.37f);
    processor->setEffectParameter(0, 1.0f);
    // The step count is the number of distinct texts found across the cache row, so a two-state
    // switch gives 2 and a fixed placeholder gives 1.
    EXPECT_EQ(processor->getParameterNumSteps(0), 2);  // a switch: two texts
    EXPECT_EQ(processor->getParameterNumSteps(3), 1);  // a placeholder: one text throughout
    EXPECT_GE(processor->getParameterNumSteps(8), 3);  // continuous
    EXPECT_EQ(processor->getEffectParameter(8), 0.37f);
    EXPECT_EQ(processor->getEffectParameter(0), 1.0f);

    // A row has kTextCells cells, at least 100 as indices 0 and 99 show, each holding the text at
    // one position across 0..1.
    const PellixAudioProcessor::TextCell* power = processor->textCacheRow(0);
    ASSERT_NE(power, nullptr);
    // For the switch, cells 0 to 49 share one text and cells 50 to 99 share another, so the text
    // flips between cell 49 and cell 50.
    EXPECT_STRNE(power[0], power[99]);
    EXPECT_STREQ(power[49], power[0]);
    EXPECT_STREQ(power[50], power[99]);
    // Every cached text fits in 16 characters.
    for (int d = 0; d < PellixAudioProcessor::kTextCells; ++d)
        EXPECT_LE(std::strlen(power[d]), 16u);
    // Rows not probed yet still hold the placeholder text.
    EXPECT_STREQ(processor->textCacheRow(9)[0], "---");
    // Rows outside 0..15 give null rather than a pointer past the table.
    EXPECT_EQ(processor->textCacheRow(16), nullptr);
    EXPECT_EQ(processor->textCacheRow(-1), nullptr);
}

TEST_F(Processor, HostWritesReachTheEffectBeforeAnyRefresh)
{
    // A freshly inserted instance takes host automation at once, not only after a push of all values.
    processor->setParameter(8, 0.25f);
    EXPECT_EQ(processor->getParameter(8), 0.25f);
    EXPECT_EQ(processor->getEffectParameter(8), 0.25f);
}

// During a push the processor sends each of the 16 effect values to the host in index order, and
// writes the host makes back meanwhile must not change the effect.
TEST_F(Processor, PushSendsEveryEffectValueAndKeepsTheEchoOutOfTheEffect)
{
    processor->setEffectParameter(8, 0.4f);
    // With echo on, the listener answers each change with echoValue, standing in for a host that
    // writes back what it is told.
    listener.echo = true;
    listener.echoValue = 0.9f;
    processor->pushParametersToHost();
    const std::vector<Notice> pushed = changes();
    ASSERT_EQ(pushed.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pushed[static_cast<size_t>(i)].index, i);
    EXPECT_EQ(pushed[8].value, 0.4f);
    EXPECT_EQ(processor->getEffectParameter(8), 0.4f);  // the echo of 0.9 never reached the effect

    // After the push, host writes reach the effect again.
    listener.echo = false;
    // Setting the value to 0.6 after the push shows the blocking lasted only for the push.
    processor->setParameter(8, 0.6f);
    EXPECT_EQ(processor->getEffectParameter(8), 0.6f);
}

// A begin edit, one in-range automate and an end edit become three notices; automate values
// outside 0..1 and index 16 give no notice, and every call answers 0.
TEST_F(Processor, EffectEditsAndGesturesReachTheAaxSide)
{
    EXPECT_EQ(callback(audioMasterBeginEdit, 8), 0);
    EXPECT_EQ(callback(audioMasterAutomate, 8, 0, nullptr, 0.5f), 0);
    EXPECT_EQ(callback(audioMasterAutomate, 8, 0, nullptr, 1.5f), 0);   // outside 0..1: ignored
    EXPECT_EQ(callback(audioMasterAutomate, 8, 0, nullptr, -0.1f), 0);  // likewise
    EXPECT_EQ(callback(audioMasterAutomate, 16, 0, nullptr, 0.5f), 0);  // not a parameter
    EXPECT_EQ(callback(audioMasterEndEdit, 8), 0);
    // Index 99 is not a parameter, so its begin edit adds no notice and the count stays at three.
    EXPECT_EQ(callback(audioMasterBeginEdit, 99), 0);  // not a parameter: nothing
    const std::vector<Notice> notices = listener.notices();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].kind, Notice::GestureBegin);
    EXPECT_EQ(notices[1].kind, Notice::Changed);
    EXPECT_EQ(notices[1].index, 8);
    EXPECT_EQ(notices[1].value, 0.5f);
    EXPECT_EQ(notices[2].kind, Notice::GestureEnd);
}

TEST_F(Processor, HostCallbackAnswersWithAProcessor)
{
    // The host's rate and block size set here are what the GetSampleRate and GetBlockSize requests
    // report back: 48000 and 256.
    processor->setRateAndBufferSizeDetails(48000.0, 256);
    char text[64] = {};
    const struct
    {
        int32_t opcode;
        int32_t index;
        intptr_t answer;
    } cases[] = {
        {audioMasterVersion, 0, 2},         {audioMasterCurrentId, 0, 0x514B7670}, {audioMasterPinConnected, 1, 0},
        {audioMasterPinConnected, 2, 1},    {audioMasterGetSampleRate, 0, 48000},  {audioMasterGetBlockSize, 0, 256},
        {audioMasterVendorSpecific, 0, 1},  {audioMasterIdle, 0, 0},               {audioMasterUpdateDisplay, 0, 0},
        {audioMasterSizeWindow, 0, 1},      {1234, 0, 0},
    };
    // Pin 1 answers 0 and pin 2 answers 1; SizeWindow and VendorSpecific answer 1, and an opcode
    // the callback does not know, 1234, answers 0.
    for (const auto& c : cases)
        EXPECT_EQ(callback(c.opcode, c.index), c.answer) << c.opcode << " " << c.index;
    // The resize request left by the calls above is cleared when it is read, so a second take
    // finds none.
    EXPECT_TRUE(processor->takeResizeRequest());
    EXPECT_FALSE(processor->takeResizeRequest());
    EXPECT_EQ(processor->pushCountdown(), 3);

    // The strings are written into the caller's buffer; with a null pointer nothing is written and
    // the answer is 0.
    callback(audioMasterGetVendorString, 0, 0, text);
    EXPECT_STREQ(text, "QorVelmont");
    callback(audioMasterGetProductString, 0, 0, text);
    EXPECT_STREQ(text, "Qor_AAX");
    EXPECT_EQ(callback(audioMasterGetVendorString), 0);  // null text: nothing written

    // GetTime answers with the address of the processor's own time info, cast to intptr_t, so the
    // effect reads the processor's storage directly.
    const auto* time = reinterpret_cast<const EffectTimeInfo*>(callback(audioMasterGetTime));
    ASSERT_EQ(time, processor->getTimeInfo());
    // The time info is fixed at 120 bpm in 4/4 at sample 0, and its rate stays 44100 even though
    // 48000 was set above.
    EXPECT_EQ(time->sampleRate, 44100.0);  // fixed, whatever the host's rate
    EXPECT_EQ(time->tempo, 120.0);
    EXPECT_EQ(time->timeSigNumerator, 4);
    EXPECT_EQ(time->timeSigDenominator, 4);
    EXPECT_EQ(time->flags, 0x600);
    EXPECT_EQ(time->samplePos, 0.0);
}

// Each name is matched exactly and case matters, so "supplyIdle" answers 1 but "SupplyIdle"
// answers 0; a null record is enough because these answers need no processor.
TEST(HostCallback, CanDoTable)
{
    const struct
    {
        const char* text;
        intptr_t answer;
    } cases[] = {
        {"sendVstEvents", 1},   {"sendVstMidiEvent", 1}, {"sendVstTimeInfo", 1}, {"receiveVstEvents", 0},
        {"sizeWindow", 0},      {"offline", 0},          {"supplyIdle", 1},      {"supportShell", 0},
        {"<end>", 0},           {"startStopProcess", 0}, {"SupplyIdle", 0},      {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PellixAudioProcessor::effectHostCallback(nullptr, audioMasterCanDo, 0, 0, const_cast<char*>(c.text),
                                                           0.0f),
                  c.answer)
            << c.text;
    // A null text answers 0 instead of being read.
    EXPECT_EQ(PellixAudioProcessor::effectHostCallback(nullptr, audioMasterCanDo, 0, 0, nullptr, 0.0f), 0);
}

// A null record and a zero-filled one get the same answers: version 2, SizeWindow 1, a rate of
// 44100, a block size of 1024, and 0 for GetTime.
TEST(HostCallback, CallsBeforeAnyProcessorHoldsTheRecordGetHostlessAnswers)
{
    // What the effect meets while its entry point runs: its record's first reserved word is still 0.
    EffectRecord unheld{};
    // The same table runs twice, once for a null record and once for a record whose reserved word
    // is 0.
    for (EffectRecord* record : {static_cast<EffectRecord*>(nullptr), &unheld})
    {
        const struct
        {
            int32_t opcode;
            int32_t index;
            float opt;
            intptr_t answer;
        } cases[] = {
            {audioMasterAutomate, 0, 0.5f, 0}, {audioMasterVersion, 0, 0, 2},      {audioMasterGetTime, 0, 0, 0},
            {audioMasterSizeWindow, 0, 0, 1},  {audioMasterGetSampleRate, 0, 0, 44100},
            {audioMasterGetBlockSize, 0, 0, 1024}, {audioMasterUpdateDisplay, 0, 0, 0},
            {audioMasterBeginEdit, 0, 0, 0},   {audioMasterEndEdit, 0, 0, 0},
        };
        for (const auto& c : cases)
            EXPECT_EQ(PellixAudioProcessor::effectHostCallback(record, c.opcode, c.index, 0, nullptr, c.opt), c.answer)
                << c.opcode;
    }
}

// With one input and two outputs, the processor's output must match, bit for bit, a second
// identical effect fed the left signal on both input rows.
TEST_F(Processor, MonoInStereoOutFeedsACopyOfTheLeftInputAsTheSecondRow)
{
    constexpr int kFrames = 64;
    std::vector<float> left(kFrames);
    for (int i = 0; i < kFrames; ++i)
        left[static_cast<size_t>(i)] = 0.5f * std::sin(0.3f * static_cast<float>(i));

    // The processor is set to one input and two outputs for the block, sized to match the test's
    // 64 frames.
    processor->setPlayConfigDetails(1, 2, 44100.0, kFrames);
    juce::AudioBuffer<float> buffer(2, kFrames);
    buffer.copyFrom(0, 0, left.data(), kFrames);
    for (int i = 0; i < kFrames; ++i)
        buffer.setSample(1, i, 123.0f);  // whatever the host left in the second output
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);

    // The same signal through a second, identical effect driven directly: the left input and a copy of it, so the
    // effect runs its stereo path and fills both outputs.
    PellixAudioProcessor direct;
    ASSERT_NE(direct.effectRecord(), nullptr);
    std::vector<float> in(left), copy(left), out0(kFrames), out1(kFrames);
    // The four input slots hold the left signal, its copy, and the left signal twice more; the
    // outputs are two fresh 64-sample rows.
    float* inputs[4] = {in.data(), copy.data(), in.data(), in.data()};
    float* outputs[2] = {out0.data(), out1.data()};
    direct.effectRecord()->processReplacing(direct.effectRecord(), inputs, outputs, kFrames);
    for (int i = 0; i < kFrames; ++i)
    {
        // Exact float equality holds only if the processor passes the effect the same inputs the
        // direct call does, and both effects start from the same state.
        ASSERT_EQ(buffer.getSample(0, i), out0[static_cast<size_t>(i)]) << i;
        ASSERT_EQ(buffer.getSample(1, i), out1[static_cast<size_t>(i)]) << i;
        ASSERT_EQ(buffer.getSample(0, i), buffer.getSample(1, i)) << i;
    }
}

// Every request the effect receives, in order, while installed in front of the effect's own dispatcher.
struct Request
{
    int32_t opcode;
    int32_t index;
    intptr_t value;
    float opt;
    // Compares everything except the data pointer, which Request does not record because it points
    // at buffers owned by the caller.
    bool operator==(const Request& other) const
    {
        return opcode == other.opcode && index == other.index && value == other.value && opt == other.opt;
    }
};
// Globals, because a dispatcher is a plain function pointer with no context; each test clears the
// log before the calls it checks.
std::vector<Request> gRequests;
// The effect's own dispatcher, saved so the recorder can forward to it and so each test can put it
// back at the end.
DispatchFunction gEffectDispatcher = nullptr;

// Logs the request, then forwards it unchanged, so the effect behaves as if no recorder were
// installed.
intptr_t recordingDispatcher(EffectRecord* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    gRequests.push_back({opcode, index, value, opt});
    return gEffectDispatcher(effect, opcode, index, value, ptr, opt);
}

// Lets googletest print Requests and request vectors when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Request& r)
{
    return out << "{" << r.opcode << ", " << r.index << ", " << r.value << ", " << r.opt << "}";
}

// Preparing to play sends four requests in order: suspend, the sample rate, the block size (given
// as both index and value) and resume.
TEST_F(Processor, PrepareRestartsTheEffectAtTheHostsRate)
{
    gEffectDispatcher = record()->dispatcher;
    record()->dispatcher = &recordingDispatcher;
    gRequests.clear();
    processor->setRateAndBufferSizeDetails(48000.0, 128);
    processor->prepareToPlay(48000.0, 128);
    const std::vector<Request> restart = {
        {effMainsChanged, 0, 0, 0.0f}, {effSetSampleRate, 0, 0, 48000.0f}, {effSetBlockSize, 128, 128, 0.0f},
        {effMainsChanged, 1, 1, 0.0f}};
    EXPECT_EQ(gRequests, restart);

    // Rates outside what the effect takes are sent as 44100.
    const struct
    {
        double rate;
        float sent;
    } rates[] = {{1000.0, 44100.0f}, {14999.0, 44100.0f}, {15000.0, 15000.0f}, {96000.0, 96000.0f},
                 {200000.0, 200000.0f}, {200001.0, 44100.0f}, {500000.0, 44100.0f}, {0.0, 44100.0f}};
    // Rates from 15000 to 200000 inclusive are passed on; for example, 14999, 200001 and 0 are
    // each sent as 44100.
    for (const auto& r : rates)
    {
        gRequests.clear();
        processor->setEffectSampleRate(r.rate);
        EXPECT_EQ(gRequests, (std::vector<Request>{{effSetSampleRate, 0, 0, r.sent}})) << r.rate;
    }
    // Only EXPECT checks come after the swap, so this restore always runs and later tests see the
    // effect's own dispatcher.
    record()->dispatcher = gEffectDispatcher;
}

// Settings the host makes after the effect's last resume restart it once, just before the first block, so the audio
// starts at them; later blocks, and a first block with no settings before it, leave the effect running.
TEST_F(Processor, SettingsBeforeTheFirstBlockRestartTheEffectOnceBeforeIt)
{
    processor->setPlayConfigDetails(2, 2, 44100.0, 64);
    // The fixture prepares before installing the recorder, so this first restart is not logged.
    processor->prepareToPlay(44100.0, 64);
    gEffectDispatcher = record()->dispatcher;
    record()->dispatcher = &recordingDispatcher;
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    // Clears the log, runs one block of silence and returns only the requests made during that
    // block.
    auto restartsInBlock = [&] {
        gRequests.clear();
        buffer.clear();
        processor->processBlock(buffer, midi);
        return gRequests;
    };
    // A restart here is a suspend and a resume only, with no rate or block size in between.
    const std::vector<Request> restart = {{effMainsChanged, 0, 0, 0.0f}, {effMainsChanged, 1, 1, 0.0f}};
    const struct
    {
        const char* name;
        std::function<void()> setting;
    } settings[] = {
        {"a parameter", [&] { processor->setParameter(8, 0.2f); }},
        {"a program", [&] { processor->setCurrentProgram(0); }},
        {"a restored state",
         [&] {
             // Saving and restoring the same bytes still counts as a setting.
             juce::MemoryBlock saved;
             processor->getStateInformation(saved);
             processor->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
         }},
    };
    for (const auto& s : settings)
    {
        SCOPED_TRACE(s.name);
        // Resuming and then running a block with nothing changed in between sends no requests.
        processor->prepareToPlay(44100.0, 64);
        EXPECT_EQ(restartsInBlock(), std::vector<Request>{}) << "no settings since the resume";
        processor->prepareToPlay(44100.0, 64);
        s.setting();
        // After a fresh resume, one setting gives exactly one restart in the next block, and the
        // block after that has none.
        EXPECT_EQ(restartsInBlock(), restart);
        EXPECT_EQ(restartsInBlock(), std::vector<Request>{});
        s.setting();
        EXPECT_EQ(restartsInBlock(), std::vector<Request>{}) << "audio ran since the resume: automation";
    }
    record()->dispatcher = gEffectDispatcher;
}

TEST_F(Processor, ProgramsAreTheEffects)
{
    gEffectDispatcher = record()->dispatcher;
    record()->dispatcher = &recordingDispatcher;
    gRequests.clear();
    processor->setCurrentProgram(0);
    // Program selection is forwarded to the effect as effSetProgram, with the program number in
    // the value field.
    EXPECT_EQ(gRequests, (std::vector<Request>{{effSetProgram, 0, 0, 0.0f}})) << "the selection reaches the effect";
    gRequests.clear();
    // The expected number is fetched through the saved dispatcher, which bypasses the recorder, so
    // the only logged request is the processor's own effGetProgram.
    EXPECT_EQ(processor->getCurrentProgram(), gEffectDispatcher(record(), effGetProgram, 0, 0, nullptr, 0.0f));
    EXPECT_EQ(gRequests, (std::vector<Request>{{effGetProgram, 0, 0, 0.0f}}));
    char name[64] = {};
    gEffectDispatcher(record(), effGetProgramName, 0, 0, name, 0.0f);
    // The name returned is the current program's even though 17 is asked for.
    EXPECT_EQ(processor->getProgramName(17), juce::String(name));  // the current program's, whatever is asked
    record()->dispatcher = gEffectDispatcher;
}

// A bank-form blob (the form of an effect that keeps no chunk; any effect reads it) written by hand: P values and a
// name per program, then the marker and the current program, every word big-endian.
std::vector<uint8_t> bankBlob(int32_t parameters, const std::vector<std::pair<std::string, float>>& programs,
                              int32_t current)
{
    // The layout is 8 header bytes, then 64 name bytes plus 4 per parameter for each program, then
    // 8 trailing bytes; for example, 16 parameters and 3 programs give 8 + 3 × 128 + 8 = 400
    // bytes.
    std::vector<uint8_t> blob;
    // Appends one word high byte first; for example, 0x2001 becomes 00 00 20 01.
    auto word = [&](uint32_t w) {
        for (int shift = 24; shift >= 0; shift -= 8)
            blob.push_back(static_cast<uint8_t>(w >> shift));
    };
    word(static_cast<uint32_t>(parameters));
    word(static_cast<uint32_t>(programs.size()));
    for (const auto& program : programs)
    {
        // Each name takes a fixed 64 bytes, with zero bytes after the text.
        std::vector<uint8_t> name(64, 0);
        std::copy(program.first.begin(), program.first.end(), name.begin());
        blob.insert(blob.end(), name.begin(), name.end());
        for (int32_t j = 0; j < parameters; ++j)
        {
            // Parameter 8 takes the program's own value and all the others take 0.5, so the
            // restore can be traced through one parameter.
            const float value = j == 8 ? program.second : 0.5f;
            uint32_t bits = 0;
            // memcpy moves the float's bits into an integer without breaking aliasing rules; for
            // example, 0.5f becomes 0x3F000000 and is written as 3F 00 00 00.
            std::memcpy(&bits, &value, 4);
            word(bits);
        }
    }
    word(0x2001);
    word(static_cast<uint32_t>(current));
    return blob;
}

// An effect of several programs, in front of the effect's own dispatcher (the effect shows a host one program): it
// keeps the current program and each program's name itself and passes every other request on.
struct SeveralPrograms
{
    static constexpr int32_t kCount = 4;
    int32_t current = 0;
    std::string names[kCount];
};
SeveralPrograms gPrograms;

// Logs every request, handles the four program requests from its own state and forwards the rest
// to the effect.
intptr_t severalProgramsDispatcher(EffectRecord* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                   float opt)
{
    gRequests.push_back({opcode, index, value, opt});
    switch (opcode)
    {
    case effSetProgram:
        // Program numbers outside 0..3 are dropped, so the current program stays where it was.
        if (value >= 0 && value < SeveralPrograms::kCount)
            gPrograms.current = static_cast<int32_t>(value);
        return 0;
    case effGetProgram:
        return gPrograms.current;
    case effSetProgramName:
        // A name always goes to the current program, so a restore has to select each program
        // before naming it.
        gPrograms.names[gPrograms.current] = static_cast<const char*>(ptr);
        return 0;
    case effGetProgramName:
        std::strcpy(static_cast<char*>(ptr), gPrograms.names[gPrograms.current].c_str());
        return 0;
    default:
        return gEffectDispatcher(effect, opcode, index, value, ptr, opt);
    }
}

// The bank form of a restore: the stored programs the effect has take their names and values (a record of more
// parameters than the effect's is stepped over whole), and the effect then stands on the stored current program
// when that is one of its own, else on the program it was on before.
TEST_F(Processor, BankFormRestoresItsProgramsAndSelectsOnlyAProgramOfTheEffects)
{
    // The program the effect stands on before each restore, used to check where it ends up when
    // the stored program is not one of its own.
    constexpr int32_t kBefore = 3;
    const struct
    {
        int32_t parameters;
        int32_t stored;
        int32_t selected;
    } cases[] = {{16, 1, 1}, {20, 1, 1}, {16, 0, 0}, {16, 2, 2}, {16, 4, kBefore}, {16, 48, kBefore},
                 {16, -1, kBefore}};
    gEffectDispatcher = record()->dispatcher;
    record()->dispatcher = &severalProgramsDispatcher;
    const int32_t programs = record()->numPrograms;
    record()->numPrograms = SeveralPrograms::kCount;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.parameters << " parameters, stored program " << c.stored);
        // The global is reset for each case so names from the previous case cannot make the checks
        // pass.
        gPrograms = SeveralPrograms();
        processor->setCurrentProgram(kBefore);
        // Setting 0.9 first shows that the restore really writes the parameter values.
        processor->setEffectParameter(8, 0.9f);
        const std::vector<uint8_t> blob =
            bankBlob(c.parameters, {{"Bank One", 0.25f}, {"Bank Two", 0.5f}, {"Bank Three", 0.75f}}, c.stored);
        gRequests.clear();
        processor->setStateInformation(blob.data(), static_cast<int>(blob.size()));
        EXPECT_TRUE(processor->lastRestoreAccepted());
        EXPECT_EQ(processor->getEffectParameter(8), 0.75f) << "the last program read";
        EXPECT_EQ(gPrograms.names[0], "Bank One");
        EXPECT_EQ(gPrograms.names[1], "Bank Two");
        EXPECT_EQ(gPrograms.names[2], "Bank Three");
        EXPECT_EQ(gPrograms.names[3], "") << "a program the bank does not hold is left alone";
        std::vector<intptr_t> selected;
        for (const Request& r : gRequests)
            if (r.opcode == effSetProgram)
                selected.push_back(r.value);
        // Each stored program is selected in turn while it is loaded, then one last selection sets
        // the final program.
        EXPECT_EQ(selected, (std::vector<intptr_t>{0, 1, 2, c.selected}));
        EXPECT_EQ(processor->getCurrentProgram(), c.selected);
    }
    record()->numPrograms = programs;
    record()->dispatcher = gEffectDispatcher;
}

}  // namespace

namespace {

TEST_F(Processor, StateRoundTripIntoASecondInstanceKeepsTheEffectsValues)
{
    processor->setEffectParameter(8, 0.3f);
    processor->setEffectParameter(10, 0.7f);
    juce::MemoryBlock saved;
    // Saving here produces the chunk form, whose last 8 bytes are the trailer checked below.
    processor->getStateInformation(saved);
    ASSERT_GE(saved.getSize(), 8u);
    const auto* bytes = static_cast<const uint8_t*>(saved.getData());
    const uint8_t trailer[8] = {0, 0, 0x30, 0, 0, 0, 0x30, 0};
    EXPECT_TRUE(std::equal(trailer, trailer + 8, bytes + saved.getSize() - 8)) << "the chunk form's trailer";

    PellixAudioProcessor second;
    ASSERT_NE(second.effectRecord(), nullptr);
    // The second instance restores only from the bytes, so matching values show the state came
    // from the blob.
    second.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    EXPECT_EQ(second.getEffectParameter(8), 0.3f);
    EXPECT_EQ(second.getEffectParameter(10), 0.7f);

    juce::MemoryBlock again;
    second.getStateInformation(again);
    // Saving again gives identical bytes, so a restore followed by a save changes nothing.
    EXPECT_EQ(again, saved);
}

TEST_F(Processor, BlobsTheEffectDoesNotTakeChangeNothingAndAreToldApart)
{
    processor->setEffectParameter(8, 0.3f);
    juce::MemoryBlock saved;
    processor->getStateInformation(saved);
    const auto* bytes = static_cast<const uint8_t*>(saved.getData());
    // Only the marker differs in this copy; the chunk before it is valid, so any rejection is due
    // to the marker alone.
    std::vector<uint8_t> unknown(bytes, bytes + saved.getSize());
    unknown[unknown.size() - 8 + 2] = 0x12;  // marker 0x1234
    unknown[unknown.size() - 8 + 3] = 0x34;
    std::vector<uint8_t> refused(bytes, bytes + saved.getSize());
    // The fill stops 8 bytes before the end, so the trailer survives and only the chunk body is
    // damaged.
    std::fill(refused.begin(), refused.end() - 8, 0xA5);  // the chunk form around bytes that are no chunk
    // The value is moved to 0.6 after saving 0.3, so a restore that wrongly goes through would
    // show as 0.3.
    processor->setEffectParameter(8, 0.6f);

    const struct
    {
        const char* name;
        const void* data;
        int size;
    } cases[] = {{"unknown marker", unknown.data(), static_cast<int>(unknown.size())},
                 {"too short", saved.getData(), 11},
                 {"chunk the effect refuses", refused.data(), static_cast<int>(refused.size())},
                 {"empty", saved.getData(), 0},
                 {"no data", nullptr, 100}};
    for (const auto& c : cases)
    {
        // Each bad blob, including a null pointer with a nonzero size, must be rejected and must
        // leave parameter 8 at 0.6.
        processor->setStateInformation(c.data, c.size);
        EXPECT_FALSE(processor->lastRestoreAccepted()) << c.name;
        EXPECT_EQ(processor->getEffectParameter(8), 0.6f) << c.name;
    }
    // The same saved blob, undamaged, is accepted, which shows each earlier rejection came from
    // its damage.
    processor->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    EXPECT_TRUE(processor->lastRestoreAccepted());
    EXPECT_EQ(processor->getEffectParameter(8), 0.3f);
}

}  // namespace
