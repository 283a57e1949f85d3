// Parameters through the wrapper: bounds, unchanged writes, display texts and "1EAD" value requests, the sample
// rate's range.
#include "rtas/tests/bridge/WrapperFixture.h"

#include "interfaces/vst2/Opcodes.h"

#include <cstring>

namespace {

using WrapperParameters = WrapperFixture;

// A write that matches the effect's own current value is dropped. The wrapper reads the effect's
// value first, then sends a set request only if the two differ.
TEST_F(WrapperParameters, WritesOnlyValuesThatDifferFromTheEffects)
{
    CPluginWrapper& w = load();
    w.SetParameter(2, 0.5f);
    EXPECT_EQ(countOf(kCallSetParameter), 1);
    // The log is cleared, so the counts below cover only the repeated write of 0.5.
    log().callCount = 0;
    w.SetParameter(2, 0.5f);
    EXPECT_EQ(countOf(kCallSetParameter), 0) << "the value the effect already holds is not sent";
    // The comparison costs exactly one read of the effect's value.
    EXPECT_EQ(countOf(kCallGetParameter), 1);
}

// Every parameter call is range-checked against the effect's 4 parameters before anything is sent.
// Indices below 0 or at 4 and beyond return 0 or false and leave the buffer alone.
TEST_F(WrapperParameters, IndicesOutsideTheEffectsParametersReachNothing)
{
    CPluginWrapper& w = load();  // 4 parameters
    for (int index : {-1, 4, 1000}) {
        char text[36] = "untouched";
        // Value-initialised, so any field GetParamProperties might write would have to start from
        // zero.
        ParameterProperties properties{};
        w.SetParameter(index, 0.5f);
        EXPECT_EQ(w.GetParameter(index), 0.0f);
        w.GetParamName(index, text);
        w.GetParamLabel(index, text);
        w.GetParamDisplay(index, text);
        w.GetParamDisplayText(index, text);
        EXPECT_STREQ(text, "untouched");
        EXPECT_FALSE(w.GetParamProperties(index, &properties));
        EXPECT_FALSE(w.CanBeAutomated(index));
    }
    // No call reached the effect for any of the three indices, so the range check comes before any
    // request.
    EXPECT_EQ(log().callCount, 0);
}

// With no request, GetParamDisplayText and GetParamDisplay show the current value. When the "1EAD"
// request is given, GetParamDisplay shows the requested value instead. Values are formatted with
// three decimals.
TEST_F(WrapperParameters, DisplayTextOfTheCurrentValueOrOfARequestedOne)
{
    CPluginWrapper& w = load();
    w.SetParameter(0, 0.25f);

    char text[36];
    // The buffer is filled with 'x', so only a string the effect terminates itself can pass STREQ.
    std::memset(text, 'x', sizeof text);
    w.GetParamDisplayText(0, text);
    EXPECT_STREQ(text, "0.250");

    // "1EAD" and a float: the effect formats that value; the wrapper keeps the eight request bytes intact.
    const float requested = 0.75f;
    std::memset(text, 'x', sizeof text);
    std::memcpy(text, "1EAD", 4);
    std::memcpy(text + 4, &requested, 4);
    w.GetParamDisplay(0, text);
    EXPECT_STREQ(text, "0.750");

    // The same call without a request shows the current value.
    std::memset(text, 'x', sizeof text);
    // The 'x' filler has replaced the marker, so this call carries no request and shows the held
    // 0.25.
    w.GetParamDisplay(0, text);
    EXPECT_STREQ(text, "0.250");
}

// Name, label and properties are passed through from the effect for a valid index.
// firstNotAutomatable = 3 makes index 3 and above refuse automation while index 2 still allows it.
TEST_F(WrapperParameters, NameLabelPropertiesAndAutomatability)
{
    RecordingEffectConfig config;
    config.firstNotAutomatable = 3;
    CPluginWrapper& w = load(config);
    char text[36];
    w.GetParamName(2, text);
    EXPECT_STREQ(text, "P2");
    w.GetParamLabel(2, text);
    EXPECT_STREQ(text, "dB");
    ParameterProperties properties{};
    EXPECT_TRUE(w.GetParamProperties(1, &properties));
    EXPECT_EQ(properties.stepFloat, 0.25f);
    EXPECT_TRUE(w.CanBeAutomated(2));
    EXPECT_FALSE(w.CanBeAutomated(3));
    EXPECT_EQ(w.GetNumParams(), 4);
}

// Rates from 15000 to 200000 inclusive are kept as given; anything outside that, including
// negatives, becomes 44100. sampleRateHz() truncates the kept rate, so 48000.7 gives 48000.
TEST_F(WrapperParameters, SampleRatesOutsideTheRangeBecome44100)
{
    struct Case
    {
        float rate;
        float kept;
        int wholeHz;
    };
    const Case cases[] = {{14999.0f, 44100.0f, 44100}, {15000.0f, 15000.0f, 15000},
                          {200000.0f, 200000.0f, 200000}, {200001.0f, 44100.0f, 44100},
                          {48000.7f, 48000.7f, 48000},    {-1.0f, 44100.0f, 44100}};
    CPluginWrapper& w = load();
    for (const Case& c : cases) {
        log().callCount = 0;
        w.SetSampleRate(c.rate);
        // The time info holds the kept rate widened to double, not the rate the host asked for.
        EXPECT_EQ(w.GetTimeInfo()->sampleRate, double(c.kept)) << c.rate;
        EXPECT_EQ(w.sampleRateHz(), c.wholeHz) << c.rate;
        // Each SetSampleRate sends exactly one request, even when the rate is replaced by 44100.
        ASSERT_EQ(opcodes(), std::vector<int32_t>{effSetSampleRate});
        // The effect is sent the kept rate. For 14999 that means 44100, never 14999.
        EXPECT_EQ(log().calls[0].option, c.kept);
    }
}

// Latency is the record's initialDelay, and IsSynth reflects kFlagIsSynth in the record's flags.
TEST_F(WrapperParameters, LatencyAndSynthFlagComeFromTheRecord)
{
    RecordingEffectConfig config;
    config.initialDelay = 37;
    config.flags |= kFlagIsSynth;
    CPluginWrapper& w = load(config);
    EXPECT_EQ(w.GetLatency(), 37);
    EXPECT_TRUE(w.IsSynth());
    // A second load with the default configuration lacks the flag and answers false.
    EXPECT_FALSE(load().IsSynth());
}

}  // namespace
