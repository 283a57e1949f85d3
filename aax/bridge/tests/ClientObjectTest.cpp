// The AAX client object and its GUI object in this process, on the stand-in host's context: the play head from the
// host's transport, the bypass's short titles, nudges, offline notifications, and the editor requests the GUI
// object sends the effect (seen through a recording dispatcher put in front of the effect's own).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "aax/bridge/JuceAAX_GUI.h"
#include "aax/bridge/JuceAAX_Processor.h"
#include "aax/library/AAX_IEffectGUI.h"
#include "aax/library/AAX_IParameter.h"
#include "interfaces/vst2/Opcodes.h"
#include "hosts/aax/HostString.h"
#include "hosts/aax/InstanceContext.h"

namespace {

using AAXClasses::JuceAAX_GUI;
using AAXClasses::JuceAAX_Processor;

// A host's reference to a new plug-in object: its interface of iid, taken through its private unknown.
template <typename Interface>
Interface* take(void* unknown, const acf::Uid& iid)
{
    void* iface = nullptr;
    // A non-zero answer from query means the object does not offer iid, and the caller gets null.
    if (unknown == nullptr || acf::tableOf<acf::UnknownTable>(unknown).query(unknown, &iid, &iface) != 0)
        return nullptr;
    return static_cast<Interface*>(iface);
}

// Each test gets a fresh client object, made through Create and initialised on its own
// InstanceContext, with the context's automation posts fed back into ApplyHostParameterValue.
class ClientObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Create answers the object's private unknown, which take queries for the V2 parameters
        // interface.
        parameters = take<AAX_IACFEffectParameters_V2>(JuceAAX_Processor::Create(), acf::kIidEffectParametersV2);
        ASSERT_NE(parameters, nullptr);
        // The host applies what the plug-in posts, as a host does.
        context.automation().onPost = [this](const std::string& id, AAX_CParamValue value) {
            parameters->ApplyHostParameterValue(id.c_str(), value);
        };
        // The context stands in as the host's unknown; 0 is success.
        ASSERT_EQ(parameters->Initialise(static_cast<IACFUnknown*>(context.context())), 0);
        // The AAX interfaces do not reach the JUCE processor, so the test casts down to the client
        // class to get at it.
        client = dynamic_cast<JuceAAX_Processor*>(parameters);
        ASSERT_NE(client, nullptr);
        // Every test here reads or writes the effect through its record, so this stops a test
        // before any call relies on an effect that is not there.
        ASSERT_NE(client->processor().effectRecord(), nullptr) << "the effect library must lie beside the test";
    }
    void TearDown() override
    {
        // The lambda captures this, so it is cleared before the object it calls into is shut down
        // and released.
        context.automation().onPost = nullptr;
        // SetUp may have failed before parameters was set.
        if (parameters != nullptr)
        {
            parameters->Shutdown();
            parameters->Release();
        }
    }

    aaxkit::InstanceContext context;
    AAX_IACFEffectParameters_V2* parameters = nullptr;
    JuceAAX_Processor* client = nullptr;
};

TEST_F(ClientObject, PlayHeadReadsTheHostsTransport)
{
    aaxkit::Transport& transport = context.transport();
    transport.tempo = 93.0;
    transport.numerator = 7;
    transport.denominator = 8;
    // The expectations below read 960000 ticks as one quarter note: 2880000 ticks give ppq 3.0.
    transport.ticks = 960000 * 3;
    transport.looping = true;
    transport.loopStart = 960000;
    // 2400000 ticks, so the loop ends at ppq 2.5 and starts at 1.0.
    transport.loopEnd = 960000 * 5 / 2;
    transport.samplePosition = 88200;
    transport.selectionStart = 22050;
    transport.frameRateCode = 7;
    transport.frameOffset = 23976;

    // Without playing set, the transport is read as stopped.
    auto position = client->getPosition();
    ASSERT_TRUE(position.hasValue());
    EXPECT_EQ(*position->getBpm(), 93.0);
    EXPECT_EQ(position->getTimeSignature()->numerator, 7);
    EXPECT_EQ(position->getTimeSignature()->denominator, 8);
    EXPECT_FALSE(position->getIsPlaying());
    EXPECT_FALSE(position->getIsRecording());
    // Not playing: the selection's start; its seconds at the host's rate.
    EXPECT_EQ(*position->getTimeInSamples(), 22050);
    // 22050 samples giving 0.5 s means the host context runs at 44100 Hz.
    EXPECT_DOUBLE_EQ(*position->getTimeInSeconds(), 0.5);
    EXPECT_DOUBLE_EQ(*position->getPpqPosition(), 3.0);
    EXPECT_TRUE(position->getIsLooping());
    EXPECT_DOUBLE_EQ(position->getLoopPoints()->ppqStart, 1.0);
    EXPECT_DOUBLE_EQ(position->getLoopPoints()->ppqEnd, 2.5);
    // In 7/8 a bar is 3.5 quarter notes, so ppq 3.0 still lies in the first bar, which starts at
    // 0.
    EXPECT_DOUBLE_EQ(*position->getPpqPositionOfLastBarStart(), 0.0);
    // Code 7: shown as 24 frames a second, counted at 23.976.
    ASSERT_TRUE(position->getFrameRate().hasValue());
    EXPECT_EQ(position->getFrameRate()->getBaseRate(), 24);
    EXPECT_FALSE(position->getFrameRate()->isPullDown());
    // 23976 frames at 23.976 frames a second are 1000 s.
    EXPECT_NEAR(*position->getEditOriginTime(), 1000.0, 1e-9);

    // Playing: the sample position.
    transport.playing = true;
    position = client->getPosition();
    EXPECT_EQ(*position->getTimeInSamples(), 88200);
    // 88200 samples at 44100 Hz are 2.0 s.
    EXPECT_DOUBLE_EQ(*position->getTimeInSeconds(), 2.0);

    // Per frame-rate code: the base rate, pull-down and drop flags, and the frames counted per
    // second; code 3, for instance, turns 3000 frames into about 100.1 s.
    const struct
    {
        int32_t code;
        int base;
        bool pullDown, drop;
        double framesPerSecond;
    } rates[] = {{1, 24, false, false, 24.0},         {2, 25, false, false, 25.0},
                 {3, 30, true, false, 29.97002997},   {4, 30, true, true, 29.97002997},
                 {5, 30, false, false, 30.0},         {6, 30, false, true, 30.0}};
    for (const auto& rate : rates)
    {
        transport.frameRateCode = rate.code;
        transport.frameOffset = 3000;
        position = client->getPosition();
        ASSERT_TRUE(position->getFrameRate().hasValue()) << rate.code;
        EXPECT_EQ(position->getFrameRate()->getBaseRate(), rate.base) << rate.code;
        EXPECT_EQ(position->getFrameRate()->isPullDown(), rate.pullDown) << rate.code;
        EXPECT_EQ(position->getFrameRate()->isDrop(), rate.drop) << rate.code;
        // The edit origin is the frame offset divided by the counted rate, not by the base rate.
        EXPECT_NEAR(*position->getEditOriginTime(), 3000.0 / rate.framesPerSecond, 1e-9) << rate.code;
    }
    // An unknown code leaves the rate unknown and counts 24 frames a second.
    transport.frameRateCode = 9;
    transport.frameOffset = 48;
    position = client->getPosition();
    EXPECT_FALSE(position->getFrameRate().hasValue());
    // 48 frames at 24 a second are 2.0 s.
    EXPECT_DOUBLE_EQ(*position->getEditOriginTime(), 2.0);
}

TEST(ClientObjectWithoutSecondTransport, PlayHeadTakesTheSamplePositionAndKnowsNoFrameRate)
{
    aaxkit::ContextOptions options;
    // With the second transport off, the context offers only the first one; the frame-rate code
    // and offset set below are then not read.
    options.transport2 = false;
    aaxkit::InstanceContext context(options);
    context.transport().samplePosition = 4410;
    context.transport().selectionStart = 1;
    context.transport().frameRateCode = 1;
    context.transport().frameOffset = 240;
    auto* parameters = take<AAX_IACFEffectParameters_V2>(JuceAAX_Processor::Create(), acf::kIidEffectParametersV2);
    ASSERT_NE(parameters, nullptr);
    ASSERT_EQ(parameters->Initialise(static_cast<IACFUnknown*>(context.context())), 0);
    const auto position = dynamic_cast<JuceAAX_Processor*>(parameters)->getPosition();
    // Stopped, yet the sample position is taken rather than the selection start of 1.
    EXPECT_EQ(*position->getTimeInSamples(), 4410);
    EXPECT_FALSE(position->getFrameRate().hasValue());
    // Code 1 would give 240 / 24 = 10 s through the second transport; here the origin stays 0.
    EXPECT_EQ(*position->getEditOriginTime(), 0.0);
    // No fixture here, so the object is shut down and released by hand, in the fixture's order.
    parameters->Shutdown();
    parameters->Release();
}

TEST_F(ClientObject, BypassShortTitlesByLength)
{
    // Asked lengths and the title expected for each: 13 and up get the full title, 8 to 12 "Mast
    // Byp", 6 and 7 "MstByp", and anything below, 0 included, "MByp", which is longer than asked
    // for under 4.
    const struct
    {
        int32_t length;
        const char* title;
    } cases[] = {{40, "Master Bypass"}, {13, "Master Bypass"}, {12, "Mast Byp"}, {8, "Mast Byp"},
                 {7, "MstByp"},         {6, "MstByp"},        {5, "MByp"},      {0, "MByp"}};
    for (const auto& c : cases)
    {
        aaxkit::HostString title;
        EXPECT_EQ(parameters->GetParameterShortTitle("MasterBypassID", &title, c.length), 0) << c.length;
        EXPECT_EQ(title.text, c.title) << c.length;
    }
    aaxkit::HostString title;
    // An effect parameter's short title is cut to the asked length, four characters here.
    EXPECT_EQ(parameters->GetParameterShortTitle("8", &title, 4), 0);
    EXPECT_EQ(title.text, "8: T");
}

// The bypass tells the instance's state: "on" while the effect processes, "bypass" while it is bypassed.
TEST_F(ClientObject, BypassShowsOnWhileTheEffectProcessesAndBypassWhileBypassed)
{
    const struct
    {
        AAX_CParamValue value;
        const char* text;
    } cases[] = {{0.0, "on"}, {1.0, "bypass"}};
    // Each state is checked three ways: the current value's text, the text of the same value given
    // explicitly, and that text read back to the exact value.
    for (const auto& c : cases)
    {
        ASSERT_EQ(parameters->SetParameterNormalised("MasterBypassID", c.value), 0);
        aaxkit::HostString shown, converted;
        EXPECT_EQ(parameters->GetParameterValueText("MasterBypassID", &shown, 32), 0);
        EXPECT_EQ(shown.text, c.text) << c.value;
        EXPECT_EQ(parameters->ParameterValueToText("MasterBypassID", c.value, &converted, 32), 0);
        EXPECT_EQ(converted.text, c.text) << c.value;
        AAX_CParamValue back = -1;
        EXPECT_EQ(parameters->ParameterTextToValue("MasterBypassID", &back, aaxkit::HostString(c.text)), 0);
        EXPECT_EQ(back, c.value) << c.text;
    }
}

// Only the identifiers the parameters were made under ("0" to "15") reach the effect: others, leading zeros
// included, are refused and change nothing, whichever call brings them.
TEST_F(ClientObject, IdentifiersNoParameterWasMadeUnderAreRefusedAndLeaveTheEffectAsItWas)
{
    // Reads the effect directly rather than through the AAX parameter objects, so any write that
    // reached the effect shows up.
    auto effectValues = [&] {
        std::vector<float> values;
        for (int i = 0; i < client->processor().getNumParameters(); ++i)
            values.push_back(client->processor().getEffectParameter(i));
        return values;
    };
    const std::vector<float> before = effectValues();
    // Leading zeros, "16" and beyond, signs, spaces, trailing letters and the empty string.
    for (const char* id : {"08", "0008", "00", "000", "016", "16", "9999", "99999", "-1", "+8", " 8", "8 ", "8x",
                           "abc", ""})
    {
        // All four entry points must refuse the identifier, reading as well as writing.
        EXPECT_EQ(parameters->SetParameterNormalised(id, 0.1), AAX_ERROR_INVALID_PARAMETER_ID) << id;
        EXPECT_EQ(parameters->ApplyHostParameterValue(id, 0.2), AAX_ERROR_INVALID_PARAMETER_ID) << id;
        EXPECT_EQ(parameters->NudgeParameter(id, 0.3), AAX_ERROR_INVALID_PARAMETER_ID) << id;
        AAX_CParamValue value = -1;
        EXPECT_EQ(parameters->GetParameterNormalised(id, &value), AAX_ERROR_INVALID_PARAMETER_ID) << id;
        // Exact float comparison of every parameter, so even a small write fails the test.
        EXPECT_EQ(effectValues(), before) << id;
    }
    // The identifiers themselves do reach it.
    EXPECT_EQ(parameters->SetParameterNormalised("0", 0.0), 0);
    EXPECT_EQ(client->processor().getEffectParameter(0), 0.0f);
    EXPECT_EQ(parameters->SetParameterNormalised("8", 0.1), 0);
    // The double 0.1 reaches the effect as exactly 0.1f.
    EXPECT_EQ(client->processor().getEffectParameter(8), 0.1f);
}

TEST_F(ClientObject, NudgeNearOneSetsTheEffectToOneAndTheParameterToItsTop)
{
    const struct
    {
        float start;
        double delta;
        float effect;
    } cases[] = {{0.9f, 0.3, 1.0f}, {0.95f, 0.05, 1.0f}, {0.1f, -0.3, 0.0f}, {0.5f, 0.25, 0.75f}};
    // 0.9 + 0.3 = 1.2 is held at 1.0; 0.95 + 0.05 lands on 1.0; 0.1 - 0.3 = -0.2 is held at 0.0;
    // 0.5 + 0.25 = 0.75 passes unchanged.
    for (const auto& c : cases)
    {
        // Set on the effect directly, not through AAX; the expected results take this as the value
        // the nudge starts from.
        client->processor().setEffectParameter(8, c.start);
        EXPECT_EQ(parameters->NudgeParameter("8", c.delta), 0);
        EXPECT_FLOAT_EQ(client->processor().getEffectParameter(8), c.effect) << c.start << " " << c.delta;
        AAX_IParameter* parameter = nullptr;
        ASSERT_EQ(parameters->GetParameterObject("8", &parameter), 0);
        // The AAX parameter must end on the same value as the effect, including at the clamped
        // ends.
        EXPECT_FLOAT_EQ(static_cast<float>(parameter->GetNormalizedValue()), c.effect) << c.start << " " << c.delta;
    }
}

// The host shows what the effect shows: a float parameter's text is the effect's own text of the parameter's
// value, not the text of the nearest probed hundredth ("-6.0" for the "Default" program's threshold, not "-5.8").
TEST_F(ClientObject, ValueTextsAreTheEffectsOwnTextsOfTheValue)
{
    // The effect's text is the parameter text with the effect's label appended directly, without a
    // space, and is compared with both the current value's text and the text of the normalised
    // value read back.
    auto expectEffectsText = [&](int index, const char* when) {
        const std::string id = std::to_string(index);
        juce::String unit;
        client->processor().getEffectParameterLabel(index, unit);
        const std::string effectText = (client->processor().getParameterText(index) + unit).toStdString();
        aaxkit::HostString shown;
        EXPECT_EQ(parameters->GetParameterValueText(id.c_str(), &shown, 32), 0) << when << " " << index;
        EXPECT_EQ(shown.text, effectText) << when << " " << index;
        AAX_CParamValue value = -1;
        parameters->GetParameterNormalised(id.c_str(), &value);
        aaxkit::HostString converted;
        EXPECT_EQ(parameters->ParameterValueToText(id.c_str(), value, &converted, 32), 0) << when << " " << index;
        EXPECT_EQ(converted.text, effectText) << when << " " << index;
    };
    for (int i = 0; i < client->processor().getNumParameters(); ++i)
    {
        AAX_IParameter* parameter = nullptr;
        ASSERT_EQ(parameters->GetParameterObject(std::to_string(i).c_str(), &parameter), 0);
        // Only continuous parameters; the two-state text is checked at the end against the cache.
        if (parameter->GetType() == AAX_eParameterType_Continuous)
            expectEffectsText(i, "Default program");
    }
    aaxkit::HostString threshold;
    parameters->GetParameterValueText("8", &threshold, 32);
    // Only the first four characters are compared, so whatever unit follows does not matter.
    EXPECT_EQ(threshold.text.substr(0, 4), "-6.0");

    // A value between two probed hundredths.
    ASSERT_EQ(parameters->SetParameterNormalised("13", 0.123456), 0);
    expectEffectsText(13, "blend at 0.123456");
    // Two-state parameters keep their two texts.
    aaxkit::HostString power;
    EXPECT_EQ(parameters->ParameterValueToText("0", 1.0, &power, 32), 0);
    // The text for 1.0 is expected to equal the cached text of cell 99 of row 0, which holds the
    // text at 0.99.
    EXPECT_EQ(power.text, std::string(client->processor().textCacheRow(0)[99]));
}

// A host's "reset to default" returns each parameter to the effect's start-up value, not to the range's end; the
// bypass's default stays off.
TEST_F(ClientObject, DefaultsAreTheEffectsStartUpValues)
{
    int nonZero = 0;
    for (int i = 0; i < client->processor().getNumParameters(); ++i)
    {
        const std::string id = std::to_string(i);
        AAX_IParameter* parameter = nullptr;
        ASSERT_EQ(parameters->GetParameterObject(id.c_str(), &parameter), 0);
        const float start = client->processor().getEffectParameter(i);
        // For discrete parameters the start-up value is rounded to 0 or 1, with 0.5 itself going
        // to 0.
        const double expected =
            parameter->GetType() == AAX_eParameterType_Discrete ? (start > 0.5f ? 1.0 : 0.0) : double(start);
        AAX_CParamValue value = -1;
        EXPECT_EQ(parameters->GetParameterDefault(id.c_str(), &value), 0) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(value), static_cast<float>(expected)) << i;
        nonZero += value != 0.0 ? 1 : 0;
    }
    // The check would pass trivially if every default were 0, so at least eight must differ from
    // it.
    EXPECT_GE(nonZero, 8) << "power, threshold, ratio and the rest start away from 0";
    // 0.5 is a marker: GetParameterDefault answers 0 for the bypass yet must leave the output as
    // it was.
    AAX_CParamValue bypass = 0.5;
    EXPECT_EQ(parameters->GetParameterDefault("MasterBypassID", &bypass), 0);
    EXPECT_EQ(bypass, 0.5) << "untouched";
    AAX_IParameter* bypassParameter = nullptr;
    ASSERT_EQ(parameters->GetParameterObject("MasterBypassID", &bypassParameter), 0);
    // The bypass's default is read from its parameter object instead.
    EXPECT_EQ(bypassParameter->GetNormalizedDefaultValue(), 0.0);

    // Reset after a change: the effect is back on its start-up value.
    const float threshold = client->processor().getEffectParameter(8);
    AAX_CParamValue thresholdDefault = -1;
    parameters->GetParameterDefault("8", &thresholdDefault);
    parameters->SetParameterNormalised("8", 0.9);
    // Setting the default after a move must give back the exact float the effect started with.
    parameters->SetParameterNormalised("8", thresholdDefault);
    EXPECT_EQ(client->processor().getEffectParameter(8), threshold);
}

// A NaN from the host reaches neither the AAX parameter nor the effect, and the saved controls state holds none.
TEST_F(ClientObject, NaNFromTheHostReachesNeitherTheParameterNorTheEffect)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A known value first, so any NaN that got through would change what the checks below see.
    ASSERT_EQ(parameters->SetParameterNormalised("8", 0.3), 0);
    const float effectValue = client->processor().getEffectParameter(8);
    // The NaN is brought by every entry point that takes a value or a delta.
    parameters->ApplyHostParameterValue("8", nan);
    parameters->SetParameterNormalised("8", nan);
    parameters->NudgeParameter("8", nan);
    parameters->NudgeHostParameter("8", nan);
    EXPECT_EQ(client->processor().getEffectParameter(8), effectValue);
    AAX_IParameter* parameter = nullptr;
    ASSERT_EQ(parameters->GetParameterObject("8", &parameter), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(parameter->GetNormalizedValue()), 0.3f);
    aaxkit::HostString shown;
    parameters->GetParameterValueText("8", &shown, 32);
    // A NaN stored in the parameter could leave no text to show, so the text must not be empty.
    EXPECT_FALSE(shown.text.empty());
}

TEST_F(ClientObject, OfflineNotificationsSwitchTheProcessorsRealtimeState)
{
    EXPECT_FALSE(client->processor().isNonRealtime());
    // Both notifications carry no data, hence the null pointer and size 0.
    EXPECT_EQ(parameters->OnNotification(AAX_FourCC('A', 'X', 'o', 'f'), nullptr, 0), 0);
    EXPECT_TRUE(client->processor().isNonRealtime());
    EXPECT_EQ(parameters->OnNotification(AAX_FourCC('A', 'X', 'o', 'x'), nullptr, 0), 0);
    EXPECT_FALSE(client->processor().isNonRealtime());
}

// The requests the GUI object sends the effect. The editor requests themselves do not reach the effect (no real
// window exists here); everything else does.
struct Request
{
    int32_t opcode;
    void* ptr;
};
// Globals, because the dispatcher is a plain function pointer with nothing to carry the test's
// state.
std::vector<Request> gRequests;
// The effect's own dispatcher, to which every request not held back here is forwarded.
DispatchFunction gEffectDispatcher = nullptr;

intptr_t recordingDispatcher(EffectRecord* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // The editor requests are recorded and answered here without reaching the effect; open answers
    // 1, close and idle 0.
    if (opcode == effEditOpen || opcode == effEditClose || opcode == effEditIdle)
    {
        gRequests.push_back({opcode, ptr});
        return opcode == effEditOpen ? 1 : 0;
    }
    // The rectangle request is recorded but still forwarded, so the size comes from the effect.
    if (opcode == effEditGetRect)
        gRequests.push_back({opcode, ptr});
    return gEffectDispatcher(effect, opcode, index, value, ptr, opt);
}

class GuiObject : public ClientObject
{
protected:
    void SetUp() override
    {
        ClientObject::SetUp();
        // A failed assertion in the base SetUp only returns from that function, so the fixture
        // must check before it uses client.
        if (HasFatalFailure())
            return;
        record = client->processor().effectRecord();
        // The dispatcher is swapped only after the client is set up, and the list is cleared, so
        // no request from setting up is recorded.
        gEffectDispatcher = record->dispatcher;
        record->dispatcher = &recordingDispatcher;
        gRequests.clear();
        gui = take<AAX_IEffectGUI>(JuceAAX_GUI::Create(), acf::kIidEffectGui);
        ASSERT_NE(gui, nullptr);
        // The GUI context answers the parameters interface with the client object, which ties the
        // GUI object to this processor.
        guiContext.answer(acf::kIidEffectParameters, static_cast<AAX_IEffectParameters*>(parameters));
        ASSERT_EQ(gui->Initialise(static_cast<IACFUnknown*>(guiContext.context())), 0);
    }
    void TearDown() override
    {
        if (gui != nullptr)
        {
            gui->Shutdown();
            gui->Release();
        }
        // The effect's own dispatcher is put back before the client's TearDown shuts the effect
        // down.
        if (record != nullptr)
            record->dispatcher = gEffectDispatcher;
        ClientObject::TearDown();
    }
    std::vector<int32_t> opcodes() const
    {
        std::vector<int32_t> result;
        for (const Request& request : gRequests)
            result.push_back(request.opcode);
        return result;
    }

    aaxkit::InstanceContext guiContext;
    EffectRecord* record = nullptr;
    AAX_IEffectGUI* gui = nullptr;
    // Only its address is handed on, as the native view.
    int window = 0;
};

TEST_F(GuiObject, OpensTheEditorOnlyInANativeWindowAndClosesIt)
{
    const struct
    {
        const char* name;
        int32_t type;
        void* view;
        bool opens;
    } cases[] = {
        {"native window", acf::kViewNativeWindow, &window, true},
        {"another kind of view", 2, &window, false},
        {"a native window without a view", acf::kViewNativeWindow, nullptr, false},
    };
    // Each case starts and ends with an empty request list, so one case's requests cannot leak
    // into the next.
    for (const auto& c : cases)
    {
        gRequests.clear();
        guiContext.views().type = c.type;
        guiContext.views().view = c.view;
        EXPECT_EQ(gui->AttachViewContainer(static_cast<IACFUnknown*>(guiContext.viewContainer())), 0);
        if (c.opens)
        {
            // Exactly one open request, carrying the view pointer unchanged.
            ASSERT_EQ(opcodes(), std::vector<int32_t>{effEditOpen}) << c.name;
            EXPECT_EQ(gRequests[0].ptr, &window) << c.name;
        }
        else
        {
            // Another view type, or a native window without a view, sends nothing.
            EXPECT_TRUE(gRequests.empty()) << c.name;
        }
        gRequests.clear();
        EXPECT_EQ(gui->AttachViewContainer(nullptr), 0);
        // Detaching sends a close even in the cases where no open was sent.
        EXPECT_EQ(opcodes(), std::vector<int32_t>{effEditClose}) << c.name;
    }
}

TEST_F(GuiObject, ResizeRequestIsAnsweredBySettingTheViewSizeWithoutAnIdle)
{
    guiContext.views().view = &window;
    ASSERT_EQ(gui->AttachViewContainer(static_cast<IACFUnknown*>(guiContext.viewContainer())), 0);
    gRequests.clear();
    // With no resize pending, the timer sends an idle and sets no view size.
    EXPECT_EQ(gui->OnTimer(), 0);
    EXPECT_EQ(opcodes(), std::vector<int32_t>{effEditIdle});
    EXPECT_TRUE(guiContext.views().sizes.empty());

    gRequests.clear();
    // The effect asks its host for a resize.
    EXPECT_EQ(PellixAudioProcessor::effectHostCallback(record, audioMasterSizeWindow, 900, 300, nullptr, 0.0f), 1);
    EXPECT_EQ(gui->OnTimer(), 0);
    // The timer asks the effect for its rectangle instead of sending an idle.
    EXPECT_EQ(opcodes(), std::vector<int32_t>{effEditGetRect});
    ASSERT_EQ(guiContext.views().sizes.size(), 1u);
    EXPECT_EQ(guiContext.views().sizes[0].vertical, 286.0f);
    // The view gets the effect's rectangle, 811 by 286, not the 900 by 300 that was asked for.
    EXPECT_EQ(guiContext.views().sizes[0].horizontal, 811.0f);

    // The resize was taken once, so the next timer is back to an idle and sets no further size.
    gRequests.clear();
    EXPECT_EQ(gui->OnTimer(), 0);
    EXPECT_EQ(opcodes(), std::vector<int32_t>{effEditIdle});
    EXPECT_EQ(guiContext.views().sizes.size(), 1u);
    gui->AttachViewContainer(nullptr);
}

}  // namespace
