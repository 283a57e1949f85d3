// What the library's own effect instance answers a host through group and type: connection slots, the AudioSuite
// format, the flagged bypass, control texts and defaults, the kept routine values, the side-chain input, and the
// refusals of control lookups and type additions.
#include "FrameworkFixture.h"

#include "rtas/framework/AddProcessTypeEx.h"
#include "rtas/framework/AudioSuiteSupport.h"
#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CEffectProcessAS.h"
#include "rtas/framework/CEffectProcessRTAS.h"
#include "rtas/framework/PascalStrings.h"

#include <string>
#include <vector>

using namespace testsupport;

namespace {

// An instance with a master bypass, a continuous and a discrete control, that answers the view routines with a
// failure of its own.
class RoutedInstance : public CEffectProcessAS
{
public:
    // Returned by the view and idle overrides, so a test can tell whether the type passes the
    // instance's answer on or answers for itself.
    static constexpr int32_t kOwnFailure = -5;

    // Tests number controls from 1 in the order added: 1 the bypass, 2 the gain, 3 the mode.
    // SetMasterBypassControl(1) marks the first as master bypass. The bypass's name holds a line
    // break, and GetControlNameShort answers the part before it, "Master Bypass".
    RoutedInstance()
    {
        AddControl(new CPluginControl_OnOff(HostFourCC("bypa"), "Master Bypass\nBypass", false, true));
        // Range 0 to 10 with default 5; the "dB" unit is what makes 'd' a valid character for this
        // control.
        auto* gain = new CPluginControl_Continuous(HostFourCC("gain"), "Gain", 0, 10, 5, true);
        gain->SetUnit("dB");
        AddControl(gain);
        // Five steps, 0 to 4, default 1. When the controls' state is saved, the step is stored as
        // an integer.
        AddControl(new CPluginControl_Discrete(HostFourCC("mode"), "Mode", 0, 4, 1, true));
        SetMasterBypassControl(1);
    }
    int32_t HandleIdleEvent() override { return kOwnFailure; }
    int32_t GetViewRect(Rect*) override { return kOwnFailure; }
    int32_t SetViewPort(OpaqueGrafPtr) override { return kOwnFailure; }
    int32_t Routine48(int32_t) override { return kOwnFailure; }
    int32_t Routine49() override { return kOwnFailure; }
    // Routine 145 asks for the wide latency and falls back to this short one, so it answers 12.
    int32_t GetDelaySamplesShort(int16_t* delay) override
    {
        *delay = 12;
        return 0;
    }
    // Records each purpose before delegating, so a test can see which kind of name a routine asked
    // for.
    std::string GetControlNameForPurpose(int32_t control, uint32_t purpose, int32_t maxLength) const override
    {
        fPurposes.push_back(purpose);
        return CEffectProcessAS::GetControlNameForPurpose(control, purpose, maxLength);
    }
    // Mutable because the const name lookup appends to it.
    mutable std::vector<uint32_t> fPurposes;

protected:
    int32_t Render(bool) override { return 0; }
};

// Builds a std::string from a Pascal string: the first byte is the length and the characters
// follow.
std::string Text(const unsigned char* pascal) { return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]); }

class InstanceAnswers : public FrameworkTest
{
protected:
    // Real-time and AudioSuite types make RoutedInstance unless a test asks for the plain test instance.
    RoutedInstance& Make(uint32_t typeNumber, int32_t* index)
    {
        // The group is built once per test with RoutedInstance creators for both kinds of type.
        // Later calls reuse it, so two Make calls in one test put their instances in the same
        // group.
        if (!fGroup)
            MakeGroup([]() -> CProcess* { return new RoutedInstance; },
                      []() -> CProcess* { return new RoutedInstance; });
        *index = CreateInstance(typeNumber);
        // The static_cast holds only for types served by the creators above.
        return *static_cast<RoutedInstance*>(fGroup->FindProcessType(typeNumber)->FindProcess(*index));
    }
};

// Routines 30 and 31 connect and disconnect inputs; 32 and 33 do the same for outputs. A null
// record to 30 disconnects without error, even on an empty slot, while 31 and 33 on an empty slot
// answer -7107. A second record on a connected input answers -7100 and leaves it connected.
// Connection 49 answers -7106.
TEST_F(InstanceAnswers, ANullRecordDisconnectsAnInputQuietlyWhileClearingAnEmptySlotIsRefused)
{
    int32_t index = 0;
    RoutedInstance& instance = Make(kKvam, &index);
    rtas::SConnectionRecord record{};
    struct Step
    {
        int selector;
        int32_t connection;
        rtas::SConnectionRecord* record;
        int32_t answer;
        bool connectedAfter;
    };
    const Step steps[] = {
        {30, 1, nullptr, 0, false},   // nothing there, nothing asked for: no error
        {31, 1, nullptr, -7107, false},
        {30, 1, &record, 0, true},
        {30, 1, &record, -7100, true},
        {30, 1, nullptr, 0, false},
        {30, 49, nullptr, -7106, false},
        {32, 2, nullptr, 0, false},
        {33, 2, nullptr, -7107, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.selector << " on " << step.connection);
        // Only 30 and 32 take a record; 31 and 33 name just the connection.
        const int32_t answer = step.selector == 30 ? Routine<30>()(kKvam, index, step.connection, step.record)
                               : step.selector == 31 ? Routine<31>()(kKvam, index, step.connection)
                               : step.selector == 32 ? Routine<32>()(kKvam, index, step.connection, step.record)
                                                     : Routine<33>()(kKvam, index, step.connection);
        EXPECT_EQ(answer, step.answer);
        // The routines number connections from 1 and the getters from 0, hence the -1. Selectors
        // up to 31 act on inputs.
        const rtas::SConnectionRecord* slot = step.selector <= 31 ? instance.GetInputConnection(step.connection - 1)
                                                                  : instance.GetOutputConnection(step.connection - 1);
        EXPECT_EQ(slot != nullptr, step.connectedAfter);
    }
}

// Routines 3, 4, 47 and 48 answer 0, although the instance answers -5 to each.
TEST_F(InstanceAnswers, TheTypeKeepsTheInstancesAnswerToIdleAndViewRoutinesToItself)
{
    int32_t index = 0;
    Make(kKvss, &index);
    Rect rect{};
    EXPECT_EQ(Routine<3>()(kKvss, index), 0);
    EXPECT_EQ(Routine<4>()(kKvss, index, &rect), 0);
    EXPECT_EQ(Routine<47>()(kKvss, index, nullptr), 0);
    EXPECT_EQ(Routine<48>()(kKvss, index, 0x00010002), 0);
    // Other forwarded routines pass the instance's answer on, and a missing instance is still refused.
    EXPECT_EQ(Routine<49>()(kKvss, index), RoutedInstance::kOwnFailure);
    EXPECT_EQ(Routine<3>()(kKvss, index + 1), -7126);
}

// Routine 15 refuses the bare CProcess with -7126, the same answer as for an index with no
// instance.
TEST_F(InstanceAnswers, RoutineFifteenReachesOnlyEffectInstances)
{
    MakeGroup([]() -> CProcess* { return new RoutedInstance; }, nullptr);
    const int32_t effect = CreateInstance(kKvss);
    const int32_t plain = CreateInstance(kKvas);  // the fixture's instance: a bare CProcess
    EXPECT_EQ(Routine<15>()(kKvss, effect, 0), 0);
    EXPECT_EQ(Routine<15>()(kKvas, plain, 0), -7126);
    EXPECT_EQ(Routine<15>()(kKvss, effect + 1, 0), -7126);
}

// Three controls make 1 to 3 the valid numbers. 0, -1 and 4 each throw CDAEError with -7300, and 3
// finds the mode control.
TEST_F(InstanceAnswers, ControlLookupsOutsideTheListRaiseNoSuchControl)
{
    int32_t index = 0;
    RoutedInstance& instance = Make(kKvam, &index);
    for (int32_t number : {0, -1, 4}) {
        SCOPED_TRACE(number);
        try {
            instance.GetControl(number);
            ADD_FAILURE() << "no exception";
        } catch (const CDAEError& error) {
            EXPECT_EQ(error.GetCode(), -7300);
        }
    }
    EXPECT_EQ(instance.GetControl(3)->GetID(), HostFourCC("mode"));
}

// AddEffectType throws AddProcessTypeEx in three cases: a null type, a group not yet initialized
// (code -7053), and a type that claims the real-time kind without being a CEffectTypeRTAS. The
// refused impostor leaves the count unchanged.
TEST_F(InstanceAnswers, ATypeThatCannotBeAddedRaisesAddProcessTypeEx)
{
    TestEffectGroup& group = MakeGroup();
    EXPECT_THROW(group.AddEffectType(nullptr), AddProcessTypeEx);
    // Before Initialize there is no list to add to.
    TestEffectGroup bare;
    CEffectTypeAS type(HostFourCC("Kvam"), HostFourCC("QKvp"), 2);
    try {
        bare.AddEffectType(&type);
        ADD_FAILURE() << "no exception";
    } catch (const AddProcessTypeEx& error) {
        EXPECT_EQ(error.GetCode(), -7053);
    }
    // A type that claims the real-time kind without being a real-time type has nowhere to keep the group's link.
    CEffectType impostor(HostFourCC("Kvxx"), HostFourCC("QKvp"), CEffectType::kKindRealTime, 2);
    int16_t count = 0;
    // Counted before the refused add, so the count after it can be compared.
    ASSERT_EQ(group.CountTypes(&count), 0);
    EXPECT_THROW(group.AddEffectType(&impostor), AddProcessTypeEx);
    int16_t after = 0;
    group.CountTypes(&after);
    EXPECT_EQ(after, count) << "the refused type is not in the list";
    // A real real-time type is added (and owned by the group from then on).
    EXPECT_NO_THROW(group.AddEffectType(new CEffectTypeRTAS(HostFourCC("Kvyy"), HostFourCC("QKvp"), 2)));
    // Once accepted, the real-time type raises the count by one.
    EXPECT_EQ(group.CountAllTypes(), count + 1);
}

// Routine 94 fills a, b, c and the rate with 1, 2, 1 and 44100, and leaves callerWord as the
// caller set it. Routine 95 accepts that shape at 48000. It answers -7104 when c is 2, when the
// rate is 0 or when a is 2, and -7053 for a null address.
TEST_F(InstanceAnswers, TheAudioSuiteFormatIsFilledByRoutine94AndCheckedByRoutine95)
{
    int32_t index = 0;
    Make(kKvam, &index);
    rtas::SAudioSuiteFormat format{77, 0, 0, 0, 0.0f};
    // The routines take the format's address as a HostWord.
    ASSERT_EQ(Routine<94>()(kKvam, index, HostWord(&format)), 0);
    EXPECT_EQ(format.callerWord, 77);
    EXPECT_EQ(format.a, 1);
    EXPECT_EQ(format.b, 2);
    EXPECT_EQ(format.c, 1);
    EXPECT_EQ(format.sampleRate, 44100.0f);
    struct Case
    {
        rtas::SAudioSuiteFormat format;
        int32_t answer;
    };
    const Case cases[] = {{{0, 1, 2, 1, 48000.0f}, 0},
                          {{0, 1, 2, 2, 48000.0f}, -7104},
                          {{0, 1, 2, 1, 0.0f}, -7104},
                          {{0, 2, 2, 1, 44100.0f}, -7104}};
    for (const Case& c : cases) {
        rtas::SAudioSuiteFormat checked = c.format;
        EXPECT_EQ(Routine<95>()(kKvam, index, HostWord(&checked)), c.answer);
    }
    EXPECT_EQ(Routine<95>()(kKvam, index, 0), -7053);
}

// Routine 135 reports control 1, the master bypass, when the flags share a bit with the type
// setting 2, and 0 otherwise. Flags 2 and 3 have that bit, 1 and 0 do not, and -1 has every bit
// set.
TEST_F(InstanceAnswers, TheFlaggedBypassIsTheMasterBypassWhenTheFlagsShareABitWithTheTypeSetting)
{
    int32_t index = 0;
    Make(kKvss, &index);  // type setting 2
    struct Case
    {
        int32_t flags;
        int32_t control;
    };
    for (const Case c : {Case{2, 1}, Case{3, 1}, Case{1, 0}, Case{0, 0}, Case{-1, 1}}) {
        // Starts at -9, so a written 0 shows.
        int32_t control = -9;
        EXPECT_EQ(Routine<135>()(kKvss, index, c.flags, &control), 0);
        EXPECT_EQ(control, c.control) << "flags " << c.flags;
    }
}

// Text goes through the control's own reading: "7.5 dB" on the gain becomes
// DoubleToControlValue(7.5, 0, 10), and "3" on the mode becomes IntegerToControlValue(3, 0, 4).
TEST_F(InstanceAnswers, ControlTextsCharactersAndDefaultsAnswerThroughTheControl)
{
    int32_t index = 0;
    RoutedInstance& instance = Make(kKvam, &index);
    unsigned char text[256] = {0};
    int32_t value = -1;
    rtas::SetPascalString(255, "7.5 dB", text);
    EXPECT_EQ(instance.GetControlValueFromText(2, text, &value), 0);
    EXPECT_EQ(value, rtas::DoubleToControlValue(7.5, 0, 10));
    rtas::SetPascalString(255, "3", text);
    EXPECT_EQ(instance.GetControlValueFromText(3, text, &value), 0);
    EXPECT_EQ(value, rtas::IntegerToControlValue(3, 0, 4));
    // A text the control cannot read answers its code; a number outside the list answers 0 with a value of 0.
    rtas::SetPascalString(255, "7.5 dB extra", text);
    EXPECT_EQ(instance.GetControlValueFromText(2, text, &value), -7401);
    EXPECT_EQ(instance.GetControlValueFromText(9, text, &value), 0);
    EXPECT_EQ(value, 0);

    EXPECT_TRUE(instance.IsValidControlCharacter(2, 'd'));  // a letter of the unit
    // The discrete mode has no unit and refuses 'd'. The on/off bypass accepts 'O', and control 0,
    // outside the list, accepts nothing.
    EXPECT_FALSE(instance.IsValidControlCharacter(3, 'd'));
    EXPECT_TRUE(instance.IsValidControlCharacter(1, 'O'));
    EXPECT_FALSE(instance.IsValidControlCharacter(0, '1'));

    // The top step, 4 of 0 to 4, reads back through routine 109 as kControlValueMax. A default for
    // control 9, outside the list, is ignored without an error.
    instance.SetControlDefaultValue(3, rtas::IntegerToControlValue(4, 0, 4));
    instance.SetControlDefaultValue(9, 0);
    int32_t defaultValue = 0;
    EXPECT_EQ(Routine<109>()(kKvam, index, 3, &defaultValue), 0);
    EXPECT_EQ(defaultValue, rtas::kControlValueMax);

    unsigned char name[256] = {0};
    EXPECT_EQ(instance.GetControlNameShort(1, name), 0);
    EXPECT_EQ(Text(name), "Master Bypass");
}

// Routine 44 asks for the name with the purpose "PcTL" and nothing else. Routine 130's value is
// kept on the instance and read back unchanged.
TEST_F(InstanceAnswers, TheNameRoutineAsksForTheControlPanelNameAndTheWideLatencyFallsBackToTheShortOne)
{
    int32_t index = 0;
    RoutedInstance& instance = Make(kKvam, &index);
    instance.fPurposes.clear();  // the sharing service's names were asked for at creation
    unsigned char name[256] = {0};
    EXPECT_EQ(Routine<44>()(kKvam, index, 2, name), 0);
    EXPECT_EQ(Text(name), "Gain");
    EXPECT_EQ(instance.fPurposes, std::vector<uint32_t>{HostFourCC("PcTL")});

    int32_t delay = 0;
    EXPECT_EQ(Routine<145>()(kKvam, index, &delay), 0);
    EXPECT_EQ(delay, 12);

    EXPECT_EQ(Routine<130>()(kKvam, index, 0x12345678), 0);
    EXPECT_EQ(instance.GetRoutine130Value(), 0x12345678);
}

// The slot keeps the host's own record: after routine 30 on connection 3, GetInputConnection
// returns &key itself. Routine 31 empties the slot again.
TEST_F(InstanceAnswers, TheKeyInputIsTheSideChainInputAndItsSlotCarriesTheHostsRecord)
{
    int32_t stereo = 0;
    int32_t mono = 0;
    RoutedInstance& stereoInstance = Make(kKvss, &stereo);
    RoutedInstance& monoInstance = Make(kKvmm, &mono);
    // The key input follows the audio inputs: connection 3 of a stereo instance, 2 of a mono one (0-based 2, 1).
    EXPECT_EQ(stereoInstance.GetSideChainInput(), 2);
    EXPECT_EQ(monoInstance.GetSideChainInput(), 1);

    rtas::SConnectionRecord key{};
    EXPECT_FALSE(stereoInstance.IsSideChainConnected());
    ASSERT_EQ(Routine<30>()(kKvss, stereo, 3, &key), 0);
    EXPECT_TRUE(stereoInstance.IsSideChainConnected());
    EXPECT_EQ(stereoInstance.GetInputConnection(stereoInstance.GetSideChainInput()), &key);
    ASSERT_EQ(Routine<31>()(kKvss, stereo, 3), 0);
    EXPECT_FALSE(stereoInstance.IsSideChainConnected());
    EXPECT_EQ(stereoInstance.GetInputConnection(2), nullptr);

    // A type without a key input gives its instances no side-chain input.
    CEffectTypeAS keyless(HostFourCC("Kvam"), HostFourCC("QKvp"), 2);
    keyless.SetStemFormats(1, 1, 0);
    keyless.SetProcessCreator([]() -> CProcess* { return new RoutedInstance; });
    int32_t index = 0;
    ASSERT_EQ(keyless.CreateProcess(&index), 0);
    // -42 is what GetSideChainInput answers when the type has no key input.
    EXPECT_EQ(static_cast<RoutedInstance*>(keyless.FindProcess(index))->GetSideChainInput(), -42);
}

TEST_F(InstanceAnswers, DiscreteControlsTravelInTheControlsStateAsLongs)
{
    // Without the host's sharing service a restored value is stored at once (with it, the host echoes it).
    CEffectTypeAS type(HostFourCC("Kvam"), HostFourCC("QKvp"), 2);
    type.SetStemFormats(1, 1, 0);
    type.SetProcessCreator([]() -> CProcess* { return new RoutedInstance; });
    int32_t index = 0;
    ASSERT_EQ(type.CreateProcess(&index), 0);
    auto& instance = *static_cast<RoutedInstance*>(type.FindProcess(index));
    const uint32_t elck = HostFourCC("elck");
    const int32_t three = rtas::IntegerToControlValue(3, 0, 4);
    ASSERT_EQ(type.UpdateControlValue(index, 3, three), 0);
    ASSERT_EQ(type.UpdateControlValue(index, 2, rtas::DoubleToControlValue(7.5, 0, 10)), 0);

    // The bypass is left out: "d_gain" (8 bytes of name, 8 of value) and "l_mode" (8 and 4) after the magic.
    int32_t size = 0;
    ASSERT_EQ(instance.GetChunkSize(elck, &size), 0);
    // 56 bytes of chunk header and 4 of magic, then the two entries of 16 and 12 bytes: 88 in all.
    ASSERT_EQ(size, 56 + 4 + 16 + 12);
    // Prefilled with 0xEE, so a byte GetChunk does not write would not read as 0.
    std::vector<uint8_t> saved(size_t(size), 0xEE);
    auto* chunk = reinterpret_cast<SFicPlugInChunk*>(saved.data());
    ASSERT_EQ(instance.GetChunk(elck, chunk), 0);
    // 56 + 4 + 16 = 76: the mode entry follows the gain entry.
    const uint8_t* entry = saved.data() + 56 + 4 + 16;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry), 8), std::string("l_mode\0\0", 8));
    // The mode is saved as its step, 3, high byte first, not as the control value.
    EXPECT_EQ(std::vector<uint8_t>(entry + 8, entry + 12), (std::vector<uint8_t>{0, 0, 0, 3}));

    uint8_t equal = 0;
    // The fresh chunk compares equal. Moving the mode from step 3 to step 1 makes it differ, and
    // SetChunk brings step 3 back, so it compares equal again.
    ASSERT_EQ(instance.CompareChunk(elck, chunk, &equal), 0);
    EXPECT_EQ(equal, 1);
    ASSERT_EQ(type.UpdateControlValue(index, 3, rtas::IntegerToControlValue(1, 0, 4)), 0);
    ASSERT_EQ(instance.CompareChunk(elck, chunk, &equal), 0);
    EXPECT_EQ(equal, 0) << "another step of a discrete control is a difference";

    ASSERT_EQ(instance.SetChunk(elck, chunk), 0);
    int32_t value = 0;
    instance.GetControlValue(3, &value);
    EXPECT_EQ(value, three);
    ASSERT_EQ(instance.CompareChunk(elck, chunk, &equal), 0);
    EXPECT_EQ(equal, 1);
}

// Notes which of the two setters each value went through.
class FormProbe : public RoutedInstance
{
public:
    // Logs each setter call before forwarding. A value that goes through SetControlValue and on to
    // UpdateControlValue therefore logs both.
    int32_t SetControlValue(int32_t control, int32_t value) override
    {
        fLog.push_back("set " + std::to_string(control));
        return RoutedInstance::SetControlValue(control, value);
    }
    int32_t UpdateControlValue(int32_t control, int32_t value) override
    {
        fLog.push_back("update " + std::to_string(control));
        return RoutedInstance::UpdateControlValue(control, value);
    }
    std::vector<std::string> fLog;
};

// A control that is neither continuous nor discrete.
class OddControl : public CPluginControl
{
public:
    // Answers fixed values and is neither continuous nor discrete, so the saved state has no form
    // for its value.
    OddControl() : CPluginControl(HostFourCC("odd ")) {}
    int32_t GetDefaultValue() const override { return 0; }
    void SetDefaultValue(int32_t) override {}
    int32_t GetNumSteps() const override { return 0; }
    int32_t GetValueFromText(const std::string&) const override { return 0; }
    bool IsValidCharacter(int32_t) const override { return false; }
    std::string GetNameOfLength(int32_t) const override { return "Odd"; }
    std::string GetValueString(int32_t, int32_t) const override { return ""; }
    bool IsAutomatable() const override { return false; }
};

// A hostUpdate of true applies the value through UpdateControlValue alone, and false through
// SetControlValue. Control 4 does not exist until OddControl is added at the end.
TEST_F(InstanceAnswers, OneControlIsAppliedFromTheParsedStateThroughEitherSetter)
{
    FormProbe instance;
    const uint32_t elck = HostFourCC("elck");
    const int32_t gain = rtas::DoubleToControlValue(7.5, 0, 10);
    const int32_t mode = rtas::IntegerToControlValue(3, 0, 4);
    instance.UpdateControlValue(2, gain);
    instance.UpdateControlValue(3, mode);
    int32_t size = 0;
    ASSERT_EQ(instance.GetChunkSize(elck, &size), 0);
    std::vector<uint8_t> saved(size_t(size), 0);
    // The saved state holds the gain at 7.5 and the mode at step 3, the values the cases expect
    // back.
    ASSERT_EQ(instance.GetChunk(elck, reinterpret_cast<SFicPlugInChunk*>(saved.data())), 0);

    struct Case
    {
        int32_t control;
        bool hostUpdate;
        int32_t want;
        std::vector<std::string> log;
    } cases[] = {
        // Without the host's sharing service SetControlValue stores through UpdateControlValue at once.
        {2, false, gain, {"set 2", "update 2"}},
        {3, false, mode, {"set 3", "update 3"}},
        {2, true, gain, {"update 2"}},
        {3, true, mode, {"update 3"}},
        // Outside the list nothing is set and nothing fails.
        {0, false, 0, {}},
        {4, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + (c.hostUpdate ? " host update" : " set"));
        // Both controls start at INT32_MIN, so an applied value visibly replaces it.
        instance.UpdateControlValue(2, INT32_MIN);
        instance.UpdateControlValue(3, INT32_MIN);
        // Parsing comes before ApplyControlFromState, which takes its value from the parsed state
        // rather than from the chunk.
        instance.ParseControlsState(reinterpret_cast<const SFicPlugInChunk*>(saved.data()));
        instance.fLog.clear();
        EXPECT_EQ(instance.ApplyControlFromState(c.control, c.hostUpdate), 0);
        EXPECT_EQ(instance.fLog, c.log);
        if (!c.log.empty()) {
            int32_t value = 0;
            instance.GetControlValue(c.control, &value);
            EXPECT_EQ(value, c.want);
        }
    }

    // A state without the control's entry leaves it as it is; so does one whose magic is wrong.
    std::vector<uint8_t> damaged = saved;
    // Byte 56 is the first of the four magic bytes after the 56-byte header, so the whole state is
    // refused and the gain keeps 123.
    damaged[56] = 2;
    instance.UpdateControlValue(2, 123);
    instance.ParseControlsState(reinterpret_cast<const SFicPlugInChunk*>(damaged.data()));
    instance.fLog.clear();
    EXPECT_EQ(instance.ApplyControlFromState(2, false), 0);
    EXPECT_TRUE(instance.fLog.empty());
    int32_t value = 0;
    instance.GetControlValue(2, &value);
    EXPECT_EQ(value, 123);

    // A control of neither kind cannot take a value from the state.
    instance.AddControl(new OddControl);
    instance.ParseControlsState(reinterpret_cast<const SFicPlugInChunk*>(saved.data()));
    EXPECT_EQ(instance.ApplyControlFromState(4, false), -7401);
    EXPECT_EQ(instance.SetChunk(elck, reinterpret_cast<const SFicPlugInChunk*>(saved.data())), -7401);
}

// A value of 0 or above is on and a negative one is off. The same cut holds for the stored value
// (routine 99), the text of routine 90, the byte routine 51 reports and IsBypassed.
TEST_F(InstanceAnswers, TheBypassControlsTextItsAnswerAndTheRendersByteShareOneThreshold)
{
    int32_t index = 0;
    RoutedInstance& instance = Make(kKvam, &index);
    const struct Case
    {
        int32_t value;
        bool on;
    } cases[] = {{INT32_MIN, false}, {-2, false}, {-1, false}, {0, true}, {1, true}, {INT32_MAX, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // From the opposite state, so that every answer has to change.
        instance.UpdateControlValue(1, c.on ? INT32_MIN : INT32_MAX);
        ASSERT_EQ(Routine<99>()(kKvam, index, 1, c.value), 0);
        unsigned char text[256] = {};
        ASSERT_EQ(Routine<90>()(kKvam, index, 1, c.value, 31, text), 0);
        EXPECT_EQ(Text(text), c.on ? "On" : "Off");
        uint8_t bypassed = 9;
        ASSERT_EQ(Routine<51>()(kKvam, index, &bypassed), 0);
        EXPECT_EQ(bypassed, c.on ? 1 : 0);
        EXPECT_EQ(instance.IsBypassed(), c.on) << "the byte the render reads";
    }
}

// Specifier records give the type and instance as 16-bit numbers, followed by a control or stem
// and, for a set, the value. Stem 9 answers -7000, the next instance index answers -7126, and
// DeleteProcessOf removes the instance from its type.
TEST_F(InstanceAnswers, SpecifierRecordsReachTheInstanceTheyName)
{
    int32_t index = 0;
    RoutedInstance& instance = Make(kKvam, &index);
    CProcessGroupInterface& group = *fGroup;
    const int16_t type = int16_t(kKvam);
    const int16_t number = int16_t(index);
    const int32_t three = rtas::IntegerToControlValue(3, 0, 4);
    // With the host's sharing service the value goes out as a request; the host's answer (routine 99) stores it.
    EXPECT_EQ(group.SetControlValueOf({type, number, 3, three}), 0);
    ASSERT_EQ(Routine<99>()(kKvam, index, 3, three), 0);
    int32_t value = 0;
    EXPECT_EQ(group.GetControlValueOf({type, number, 3}, &value), 0);
    EXPECT_EQ(value, three);
    unsigned char name[256] = {0};
    EXPECT_EQ(group.GetStemNameOf({type, number, 9}, 31, name), -7000);
    EXPECT_EQ(group.GetControlValueOf({type, int16_t(number + 1), 3}, &value), -7126);
    EXPECT_EQ(group.DeleteProcessOf({type, number}), 0);
    EXPECT_EQ(fGroup->FindProcessType(kKvam)->FindProcess(index), nullptr);
    (void)instance;
}

// The word given to routine 38 before creation is the group word the instance keeps. Its identity
// takes its type's product and type codes, and its engine index equals the index it was created
// at.
TEST_F(InstanceAnswers, ARealTimeOnlyInstanceKeepsTheIdentityItIsSetUpWith)
{
    MakeGroup([]() -> CProcess* { return new CEffectProcessRTAS; }, nullptr);
    ASSERT_EQ(Routine<38>()(0x51), 0);
    const int32_t index = CreateInstance(kKvms);
    auto* instance = dynamic_cast<CEffectProcessRTAS*>(fGroup->FindProcessType(kKvms)->FindProcess(index));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetEngineIdentity().manufacturerID, HostFourCC("Qora"));
    EXPECT_EQ(instance->GetEngineIdentity().productID, HostFourCC("QKvp"));
    EXPECT_EQ(instance->GetEngineIdentity().typeID, HostFourCC("Kvms"));
    EXPECT_EQ(instance->GetGroupWord(), 0x51);
    EXPECT_EQ(instance->GetEngineIndex(), index);
}

}  // namespace
