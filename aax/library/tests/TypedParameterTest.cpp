/*
 * Checks the typed parameter and its delegates on their own, without an effect. Tapers map between
 * normalised and real values, and display delegates map real values to text and back;
 * AAX_CParameter combines one of each with an optional automation delegate. floatParameter and
 * boolParameter build the two kinds used: a 0..1 float whose display is a text row wrapped in a
 * unit decorator, and a two-state bypass with a chosen taper. RecordingAutomation logs each host
 * call as a line, so the order of register, touch, set, release and current can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "aax/library/AAX_CBinary2TaperDelegate.h"
#include "aax/library/AAX_CBinaryDisplayDelegate.h"
#include "aax/library/AAX_CBinaryTaperDelegate.h"
#include "aax/library/AAX_CLinearTaperNoRounding.h"
#include "aax/library/AAX_CParameter.h"
#include "aax/library/AAX_CUnitDisplayDelegateDecorator.h"
#include "aax/library/AAX_CVSTDisplayDelegate.h"
#include "aax/library/tests/RecordingAutomation.h"

namespace {

using Lines = std::vector<std::string>;

// A cache row like the processor's: "v0" .. "v100", one text per hundredth.
struct TextRow
{
    // Each cell is filled by snprintf, so it ends in a NUL within kVSTTextCellBytes.
    VSTTextCell cells[kVSTTextCells];
    TextRow()
    {
        for (int d = 0; d < kVSTTextCells; ++d)
            std::snprintf(cells[d], kVSTTextCellBytes, "v%d", d);
    }
};

// Builds a float parameter named "Threshold" over 0..1 with default 0, automatable. Its display is
// the given row, with the unit appended by the decorator (none by default).
std::unique_ptr<AAX_CParameter<float>> floatParameter(const char* id, const VSTTextCell* row, const char* unit = "")
{
    return std::make_unique<AAX_CParameter<float>>(
        id, AAX_CString("Threshold"), 0.0f, AAX_CLinearTaperNoRounding<float, -1>(0.0f, 1.0f),
        AAX_CUnitDisplayDelegateDecorator<float>(unit, AAX_CVSTDisplayDelegate<float>(row)), true);
}

// Builds a bypass-style parameter with a fixed identifier and texts. Only the taper varies, so the
// two binary tapers can be compared.
std::unique_ptr<AAX_CParameter<bool>> boolParameter(const AAX_ITaperDelegate<bool>& taper)
{
    return std::make_unique<AAX_CParameter<bool>>("MasterBypassID", AAX_CString("Master Bypass"), false, taper,
                                                  AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
}

}  // namespace

TEST(Tapers, BinaryTapersSplitTheNormalisedRangeAtZeroOrAtTheMiddle)
{
    struct Case
    {
        double normalised;
        bool binary;
        bool binary2;
    };
    // The plain binary taper is true for any normalised value above 0. The second one is true only
    // above 0.5, so 0.5 is still false.
    const Case cases[] = {{0.0, false, false}, {0.01, true, false}, {0.5, true, false}, {0.51, true, true},
                          {1.0, true, true}};
    for (const Case& c : cases) {
        auto one = boolParameter(AAX_CBinaryTaperDelegate<bool>());
        auto two = boolParameter(AAX_CBinary2TaperDelegate<bool>());
        one->SetNormalizedValue(c.normalised);
        two->SetNormalizedValue(c.normalised);
        EXPECT_EQ(one->GetValue(), c.binary) << c.normalised;
        EXPECT_EQ(two->GetValue(), c.binary2) << c.normalised;
        // The plain taper stores only the two ends, so 0.01 reads back as normalised 1.0.
        EXPECT_EQ(one->GetNormalizedValue(), c.binary ? 1.0 : 0.0);
    }
}

TEST(Tapers, LinearTaperClampsBothWays)
{
    // The range is -10..30, 40 wide: 0.25 maps to -10 + 0.25 × 40 = 0, and 20 maps back to (20 +
    // 10) / 40 = 0.75.
    const AAX_CLinearTaperNoRounding<float, -1> taper(-10.0f, 30.0f);
    struct Case
    {
        double normalised;
        float real;
    };
    // -0.5 and 2.0 lie outside 0..1 and clamp to the ends; -50 and 99 clamp the same way on the
    // way back.
    const Case toReal[] = {{0.0, -10.0f}, {0.25, 0.0f}, {1.0, 30.0f}, {-0.5, -10.0f}, {2.0, 30.0f}};
    for (const Case& c : toReal)
        EXPECT_EQ(taper.NormalizedToReal(c.normalised), c.real) << c.normalised;
    const Case toNormalised[] = {{0.25, 0.0f}, {0.0, -50.0f}, {1.0, 99.0f}, {0.75, 20.0f}};
    for (const Case& c : toNormalised)
        EXPECT_DOUBLE_EQ(taper.RealToNormalized(c.real), c.normalised) << c.real;
    // A NaN passes no clamp by comparison: it becomes the minimum, both ways.
    EXPECT_EQ(taper.ConstrainRealValue(std::numeric_limits<float>::quiet_NaN()), -10.0f);
    EXPECT_EQ(taper.NormalizedToReal(std::numeric_limits<double>::quiet_NaN()), -10.0f);
    EXPECT_EQ(taper.RealToNormalized(std::numeric_limits<float>::quiet_NaN()), 0.0);
}

// No road sets a parameter's value or default to NaN: the parameter keeps what it had.
TEST(TypedParameter, NaNIsNoValue)
{
    TextRow row;
    auto p = floatParameter("8", row.cells);
    p->SetNormalizedValue(0.3);
    p->SetNormalizedDefaultValue(0.6);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each road runs in turn on the same parameter. After every one, the value must still be 0.3
    // and the default 0.6.
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"host update", [&] { p->UpdateNormalizedValue(double(nan)); }},
        {"normalised value", [&] { p->SetNormalizedValue(double(nan)); }},
        {"typed float write", [&] { EXPECT_TRUE(p->SetValueWithFloat(nan)); }},
        {"default", [&] { p->SetNormalizedDefaultValue(double(nan)); }},
    };
    for (const auto& road : roads) {
        road.second();
        EXPECT_EQ(p->GetValue(), 0.3f) << road.first;
        EXPECT_FLOAT_EQ(float(p->GetNormalizedDefaultValue()), 0.6f) << road.first;
    }
    AAX_CString text;
    // Converting a NaN to text fails on both the plain and the length-limited overload.
    EXPECT_FALSE(p->GetStringFromNormalizedValue(double(nan), text)) << "a NaN has no text";
    EXPECT_FALSE(p->GetStringFromNormalizedValue(double(nan), 8, text));
    auto b = boolParameter(AAX_CBinary2TaperDelegate<bool>());
    b->SetNormalizedValue(1.0);
    // For the two-state parameter, a NaN neither sets nor clears it.
    b->UpdateNormalizedValue(double(nan));
    b->SetNormalizedValue(double(nan));
    EXPECT_TRUE(b->GetValue()) << "a NaN is not 'false' either";
}

TEST(TypedParameter, StepValueRoundsToTheNearestStepWithinTheRange)
{
    TextRow row;
    auto p = floatParameter("8", row.cells);
    // Without SetNumberOfSteps the parameter reports 128.
    EXPECT_EQ(p->GetNumberOfSteps(), 128u) << "a continuous parameter's steps when none are set";
    p->SetNumberOfSteps(100);
    struct Case
    {
        double normalised;
        uint32_t step;
    };
    // The step is the normalised value times (steps - 1), rounded. 0.5 × 99 = 49.5 gives 50, 0.004
    // × 99 ≈ 0.40 gives 0, 0.006 × 99 ≈ 0.59 gives 1, and 1.0 gives the last step, 99.
    const Case cases[] = {{0.5, 50}, {0.0, 0}, {1.0, 99}, {0.004, 0}, {0.006, 1}};
    for (const Case& c : cases) {
        p->SetNormalizedValue(c.normalised);
        EXPECT_EQ(p->GetStepValue(), c.step) << c.normalised;
    }
    // Step 99 of 100 is the top, since 99 / 99 = 1.0; 1000 is clamped to 99.
    p->SetStepValue(99);
    EXPECT_EQ(p->GetNormalizedValue(), 1.0);
    p->SetStepValue(1000);
    EXPECT_EQ(p->GetNormalizedValue(), 1.0) << "clamped";
    // With one step the step value is 0, and SetStepValue changes nothing, leaving 1.0.
    p->SetNumberOfSteps(1);
    EXPECT_EQ(p->GetStepValue(), 0u);
    p->SetStepValue(0);
    EXPECT_EQ(p->GetNormalizedValue(), 1.0) << "fewer than two steps: nothing";
}

TEST(DisplayDelegates, VSTDisplayShowsTheNearestProbedText)
{
    TextRow row;
    const AAX_CVSTDisplayDelegate<float> display(row.cells);
    struct Case
    {
        float value;
        const char* text;
    };
    // The value is rounded to the nearest hundredth and that cell is shown: 0.0051 gives cell 1,
    // 0.994 cell 99, 0.996 cell 100, and -0.004 cell 0. Values that round outside 0..100, such as
    // -0.01 or 1.006, give empty text but still succeed, as do NaN and infinity.
    const Case cases[] = {
        {0.0f, "v0"},   {1.0f, "v100"},  {-0.01f, ""},      {0.5f, "v50"},        {0.0051f, "v1"},
        {0.994f, "v99"}, {0.996f, "v100"}, {0.29f, "v29"},  {0.57f, "v57"},       {1.006f, ""},
        {-0.004f, "v0"}, {std::numeric_limits<float>::quiet_NaN(), ""}, {std::numeric_limits<float>::infinity(), ""},
    };
    for (const Case& c : cases) {
        AAX_CString text("stale");
        EXPECT_TRUE(display.ValueToString(c.value, &text));
        EXPECT_EQ(text.StdString(), c.text) << c.value;
        AAX_CString limited;
        EXPECT_TRUE(display.ValueToString(c.value, 1, &limited));
        EXPECT_EQ(limited.StdString(), c.text) << "the maximum length is not applied";
    }
}

// With the effect to ask, a value shows the effect's text of that very value (cut to a cell's 16 characters), and
// texts still convert back through the probed cells; when the effect cannot answer, the nearest cell shows.
TEST(DisplayDelegates, VSTDisplayShowsTheEffectsTextOfTheExactValue)
{
    TextRow row;
    std::vector<float> asked;
    bool answering = true;
    // Records every value asked and answers with four decimals, or with a text longer than a cell
    // above 0.9. Turning answering off makes it decline.
    const VSTValueTextQuery query = [&](float value, std::string& text) {
        asked.push_back(value);
        if (!answering)
            return false;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.4f", double(value));
        text = value > 0.9f ? "a text longer than sixteen" : buffer;
        return true;
    };
    const AAX_CVSTDisplayDelegate<float> display(row.cells, query);
    const std::unique_ptr<AAX_CVSTDisplayDelegate<float>> copy(display.Clone());  // a clone asks alike
    struct Case
    {
        float value;
        const char* text;
    };
    // 1.0 is answered with the long text, cut to 16 characters. -0.004 lies outside 0..1, so it is
    // not asked and its cell "v0" shows. 1.2 and NaN are neither asked nor in a cell.
    const Case cases[] = {{0.123456f, "0.1235"}, {0.0f, "0.0000"}, {1.0f, "a text longer th"}, {0.5f, "0.5000"},
                          {-0.004f, "v0"},       {1.2f, ""},       {std::numeric_limits<float>::quiet_NaN(), ""}};
    for (const Case& c : cases) {
        AAX_CString text("stale");
        EXPECT_TRUE(copy->ValueToString(c.value, &text));
        EXPECT_EQ(text.StdString(), c.text) << c.value;
    }
    EXPECT_EQ(asked, (std::vector<float>{0.123456f, 0.0f, 1.0f, 0.5f})) << "only values inside 0..1 are asked";
    float value = -1.0f;
    // Taking text back still goes through the cells, not the query: "v12" is cell 12, so 0.12.
    EXPECT_TRUE(display.StringToValue(AAX_CString("v12"), &value));
    EXPECT_EQ(value, 0.12f);

    // A declined query falls back to the nearest cell, 12 for 0.123456.
    answering = false;
    AAX_CString text;
    display.ValueToString(0.123456f, &text);
    EXPECT_EQ(text.StdString(), "v12");
}

TEST(DisplayDelegates, VSTDisplayTakesBackOnlyTextsTheEffectShows)
{
    TextRow row;
    // Two cells now share a text, so taking it back must pick one of them.
    std::strcpy(row.cells[40], "same");
    std::strcpy(row.cells[41], "same");
    std::memset(row.cells[7], 'x', kVSTTextCellBytes);  // no NUL in the cell: read no further than its 17 bytes
    const AAX_CVSTDisplayDelegate<float> display(row.cells);
    struct Case
    {
        const char* text;
        bool accepted;
        float value;
    };
    // Only whole cell texts are taken back; a prefix, empty text or a trailing space fail. "same"
    // gives cell 40, the first of the two. The 17 x's match cell 7, whose bytes hold no NUL.
    const Case cases[] = {{"v0", true, 0.0f},    {"v100", true, 1.0f}, {"v57", true, 0.57f},
                          {"same", true, 0.40f}, {"v", false, 0.0f},   {"", false, 0.0f},
                          {"v57 ", false, 0.0f}, {"xxxxxxxxxxxxxxxxx", true, 0.07f}};
    for (const Case& c : cases) {
        float value = -1.0f;
        EXPECT_EQ(display.StringToValue(AAX_CString(c.text), &value), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // Every value a text shows converts back to a value that shows the same text.
    for (int d = 0; d < kVSTTextCells; ++d) {
        AAX_CString text, again;
        float value = -1.0f;
        // Each cell value makes a round trip. For the duplicates 40 and 41 it is the text, not the
        // value, that must survive.
        display.ValueToString(d * 0.01f, &text);
        ASSERT_TRUE(display.StringToValue(text, &value)) << d;
        display.ValueToString(value, &again);
        EXPECT_EQ(text.StdString(), again.StdString());
    }
}

TEST(DisplayDelegates, UnitIsAppendedOnlyWhereItFitsAndTakenOffBeforeConverting)
{
    TextRow row;
    // Texts of 7 and 6 characters, so adding the two-space unit makes 9 and 8.
    std::strcpy(row.cells[10], "1234567");
    std::strcpy(row.cells[20], "123456");
    const AAX_CUnitDisplayDelegateDecorator<float> display("  ", AAX_CVSTDisplayDelegate<float>(row.cells));
    struct Case
    {
        float value;
        int32_t maxLength;
        const char* text;
    };
    // The unit is added only when text plus unit fits: 7 + 2 = 9 exceeds 8, 6 + 2 = 8 fits, and 6
    // + 2 exceeds 6. A maximum of 0 gives the bare cell text.
    const Case cases[] = {{0.1f, 8, "1234567"}, {0.2f, 8, "123456  "}, {0.2f, 6, "123456"}, {0.3f, 0, "v30"}};
    for (const Case& c : cases) {
        AAX_CString text;
        display.ValueToString(c.value, c.maxLength, &text);
        EXPECT_EQ(text.StdString(), c.text) << c.value << " in " << c.maxLength;
    }
    AAX_CString plain;
    // Without a maximum the unit is added even to the 7-character text.
    display.ValueToString(0.1f, &plain);
    EXPECT_EQ(plain.StdString(), "1234567  ");

    float value = -1.0f;
    // A trailing unit is stripped before the cell lookup, and text without the unit is taken as it
    // is.
    EXPECT_TRUE(display.StringToValue(AAX_CString("v30  "), &value));
    EXPECT_EQ(value, 0.3f);
    EXPECT_TRUE(display.StringToValue(AAX_CString("v31"), &value));
    EXPECT_EQ(value, 0.31f);
    EXPECT_FALSE(display.StringToValue(AAX_CString("  "), &value)) << "the unit alone is not stripped";

    // The clone keeps both the unit and the row.
    std::unique_ptr<AAX_IDisplayDelegate<float>> clone(display.Clone());
    AAX_CString cloned;
    clone->ValueToString(0.2f, &cloned);
    EXPECT_EQ(cloned.StdString(), "123456  ");
}

TEST(DisplayDelegates, BinaryDisplayConvertsExactlyItsTwoTexts)
{
    // The first text is for false, the second for true.
    const AAX_CBinaryDisplayDelegate<bool> display("bypass", "on");
    AAX_CString text;
    display.ValueToString(true, &text);
    EXPECT_EQ(text.StdString(), "on");
    // With no shortened pairs, a limit of 2 still gives the full "bypass".
    display.ValueToString(false, 2, &text);
    EXPECT_EQ(text.StdString(), "bypass");
    struct Case
    {
        const char* text;
        bool accepted;
        bool value;
    };
    // Matching is exact and case-sensitive. Each case starts from true, so the expected false
    // shows that a refusal writes false.
    const Case cases[] = {{"on", true, true}, {"bypass", true, false}, {"On", false, false}, {"", false, false}};
    for (const Case& c : cases) {
        bool value = true;
        EXPECT_EQ(display.StringToValue(AAX_CString(c.text), &value), c.accepted) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(DisplayDelegates, BinaryDisplayTakesTheLastAddedShortPairThatFitsElseTheFirst)
{
    // Each pair is judged by its longer text. When the full texts do not fit, the search runs from
    // the pair added last back to the first and takes the first pair that fits; if none fits, it
    // falls back to the first pair.
    AAX_CBinaryDisplayDelegate<bool> display("Bypassed", "Processing");
    display.AddShortenedStrings("Byp", "Proc");     // longer text 4
    display.AddShortenedStrings("Bypass", "Procs");  // longer text 6
    display.AddShortenedStrings("B", "P");          // longer text 1
    struct Case
    {
        int32_t maxLength;
        const char* falseText;
        const char* trueText;
    };
    const Case cases[] = {
        {10, "Bypassed", "Processing"},  // the full texts fit
        {40, "Bypassed", "Processing"},
        {9, "B", "P"},                   // the pair added last fits
        {1, "B", "P"},
        {0, "Byp", "Proc"},              // none fits: the first pair added
    };
    for (const Case& c : cases) {
        AAX_CString text;
        EXPECT_TRUE(display.ValueToString(false, c.maxLength, &text));
        EXPECT_EQ(text.StdString(), c.falseText) << c.maxLength;
        EXPECT_TRUE(display.ValueToString(true, c.maxLength, &text));
        EXPECT_EQ(text.StdString(), c.trueText) << c.maxLength;
    }
    // Searching from the last pair back: without the one-letter pair, the six-letter one fits 6 and the four-letter
    // one fits 5.
    AAX_CBinaryDisplayDelegate<bool> two("Bypassed", "Processing");
    two.AddShortenedStrings("Byp", "Proc");
    two.AddShortenedStrings("Bypass", "Procs");
    AAX_CString text;
    // At 6 the last pair's longer text (6) fits. At 5 it does not, and the search moves back to
    // the four-letter pair.
    two.ValueToString(false, 6, &text);
    EXPECT_EQ(text.StdString(), "Bypass");
    two.ValueToString(true, 5, &text);
    EXPECT_EQ(text.StdString(), "Proc");
    // The plain conversion and a copy keep to the full texts and the pairs alike.
    two.ValueToString(true, &text);
    EXPECT_EQ(text.StdString(), "Processing");
    // At 3 no pair's longer text fits, so the clone falls back to the first pair, which shows it
    // kept the pairs.
    std::unique_ptr<AAX_IDisplayDelegate<bool>> clone(two.Clone());
    clone->ValueToString(false, 3, &text);
    EXPECT_EQ(text.StdString(), "Byp");
}

TEST(TypedParameter, TextConversionsGoThroughTaperAndDisplay)
{
    TextRow row;
    // Float with the two-space unit. Text to value strips the unit, looks up the cell, then
    // normalises through the taper.
    auto p = floatParameter("5", row.cells, "  ");
    AAX_CParamValue n = -1.0;
    EXPECT_TRUE(p->GetNormalizedValueFromString(AAX_CString("v25  "), &n));
    EXPECT_DOUBLE_EQ(n, double(0.25f));
    EXPECT_FALSE(p->GetNormalizedValueFromString(AAX_CString("loud"), &n));

    AAX_CString text;
    EXPECT_TRUE(p->GetStringFromNormalizedValue(0.75, text));
    EXPECT_EQ(text.StdString(), "v75  ");
    // With the unit the text is 5 characters, more than 4, so the unit is dropped.
    EXPECT_TRUE(p->GetStringFromNormalizedValue(0.75, 4, text));
    EXPECT_EQ(text.StdString(), "v75") << "no room for the unit";

    EXPECT_TRUE(p->SetValueFromString(AAX_CString("v60")));
    EXPECT_FLOAT_EQ(p->GetValue(), 0.6f);
    // No cell reads "v600", so the set fails and the value stays 0.6.
    EXPECT_FALSE(p->SetValueFromString(AAX_CString("v600")));
    EXPECT_FLOAT_EQ(p->GetValue(), 0.6f);
    EXPECT_TRUE(p->GetValueString(2, &text));
    EXPECT_EQ(text.StdString(), "v60  ") << "the value text ignores the length";
}

TEST(TypedParameter, TypedReadsAndWritesSucceedOnlyForTheOwnType)
{
    TextRow row;
    auto f = floatParameter("1", row.cells);
    auto b = boolParameter(AAX_CBinaryTaperDelegate<bool>());
    bool vb = false;
    float vf = 0.0f;
    int32_t vi = 0;
    double vd = 0.0;
    AAX_CString vs;

    EXPECT_TRUE(f->SetValueWithFloat(0.25f));
    EXPECT_TRUE(f->GetValueAsFloat(&vf));
    EXPECT_EQ(vf, 0.25f);
    // Each mismatched read or write fails. The chained || stops at the first true result, so the
    // check holds only if every call returns false.
    EXPECT_FALSE(f->GetValueAsBool(&vb) || f->GetValueAsInt32(&vi) || f->GetValueAsDouble(&vd) ||
                 f->GetValueAsString(&vs));
    EXPECT_FALSE(f->SetValueWithBool(true) || f->SetValueWithInt32(1) || f->SetValueWithDouble(1.0) ||
                 f->SetValueWithString(AAX_CString("1")));
    // Refused writes leave the value as it was.
    EXPECT_EQ(f->GetValue(), 0.25f);

    EXPECT_TRUE(b->SetValueWithBool(true));
    EXPECT_TRUE(b->GetValueAsBool(&vb));
    EXPECT_TRUE(vb);
    EXPECT_FALSE(b->GetValueAsFloat(&vf) || b->SetValueWithFloat(0.0f));
    EXPECT_TRUE(b->GetValue());
}

TEST(TypedParameter, IdentifierKeepsAtMost31Characters)
{
    TextRow row;
    const std::string forty(40, 'a');
    auto p = floatParameter(forty.c_str(), row.cells);
    // A 40-character identifier is cut to its first 31.
    EXPECT_EQ(std::string(p->Identifier()), forty.substr(0, 31));
}

TEST(TypedParameter, ShortenedNamePicksTheLongestThatFits)
{
    TextRow row;
    auto p = floatParameter("8", row.cells);
    p->SetName(AAX_CString("8: Threshold"));
    // With no shortened names the full name comes back, even though its 12 characters exceed 4.
    EXPECT_EQ(p->ShortenedName(4).StdString(), "8: Threshold") << "no shortened names: the full name";
    p->AddShortenedName(AAX_CString("Thrsh"));
    p->AddShortenedName(AAX_CString("Thr"));
    p->AddShortenedName(AAX_CString("Thd"));  // same length: replaces "Thr"
    struct Case
    {
        int32_t length;
        const char* name;
    };
    // The longest shortened name that fits is taken. A limit the full name meets (12 and up), or
    // -1, gives the full name. When nothing fits, as at 2 or 0, the shortest, "Thd", comes back.
    const Case cases[] = {{-1, "8: Threshold"}, {12, "8: Threshold"}, {11, "Thrsh"}, {5, "Thrsh"},
                          {4, "Thd"},           {3, "Thd"},          {2, "Thd"},   {0, "Thd"}};
    for (const Case& c : cases)
        EXPECT_EQ(p->ShortenedName(c.length).StdString(), c.name) << c.length;
    p->ClearShortenedNames();
    EXPECT_EQ(p->ShortenedName(3).StdString(), "8: Threshold");
}

TEST(TypedParameter, ValuesGoThroughTheHostWhenAnAutomationDelegateIsAttached)
{
    TextRow row;
    RecordingAutomation host;
    auto p = floatParameter("8", row.cells);
    // Attaching registers the identifier with the host at once.
    p->SetAutomationDelegate(&host);
    EXPECT_EQ(host.calls, Lines{"register 8"});

    host.calls.clear();
    // With a host attached, a set is posted as a touch, a set and a release. The stored value
    // stays 0 until the host answers.
    p->SetNormalizedValue(0.5);
    EXPECT_EQ(host.calls, (Lines{"touch 8", "set 8 0.5", "release 8"}));
    EXPECT_EQ(p->GetValue(), 0.0f) << "the value waits for the host's update";

    host.calls.clear();
    // The host's update applies the value and reports it back once as current.
    p->UpdateNormalizedValue(0.5);
    EXPECT_EQ(p->GetValue(), 0.5f);
    EXPECT_EQ(host.calls, Lines{"current 8 0.5"});
    host.calls.clear();
    p->UpdateNormalizedValue(0.5);
    EXPECT_TRUE(host.calls.empty()) << "an unchanged value is not reported again";

    p->Touch();
    p->Release();
    EXPECT_EQ(host.calls, (Lines{"touch 8", "release 8"}));

    RecordingAutomation other;
    host.calls.clear();
    // Switching hosts unregisters from the old one before registering with the new one.
    p->SetAutomationDelegate(&other);
    EXPECT_EQ(host.calls, Lines{"unregister 8"});
    EXPECT_EQ(other.calls, Lines{"register 8"});
    other.calls.clear();
    // A new display of the same value type reports the current value to the host. One for another
    // value type is dropped, so the value text still comes from the row.
    p->SetDisplayDelegate(AAX_CVSTDisplayDelegate<float>(row.cells));
    EXPECT_EQ(other.calls, Lines{"current 8 0.5"});
    p->SetDisplayDelegate(AAX_CBinaryDisplayDelegate<bool>("a", "b"));  // another value type: ignored
    AAX_CString text;
    p->GetValueString(&text);
    EXPECT_EQ(text.StdString(), "v50");

    other.calls.clear();
    // Destroying the parameter unregisters it from the host attached last.
    p.reset();
    EXPECT_EQ(other.calls, Lines{"unregister 8"}) << "destruction detaches";
}

TEST(TypedParameter, WithoutAutomationValuesApplyAtOnce)
{
    TextRow row;
    auto p = floatParameter("2", row.cells);
    // Without a host, the default is stored on its own; SetToDefaultValue then applies it.
    p->SetNormalizedDefaultValue(0.3);
    EXPECT_EQ(p->GetValue(), 0.0f) << "the default alone does not move the value";
    EXPECT_FLOAT_EQ(float(p->GetNormalizedDefaultValue()), 0.3f);
    p->SetToDefaultValue();
    EXPECT_FLOAT_EQ(p->GetValue(), 0.3f);
    // 1.5 is beyond the normalised range and clamps to 1.0.
    p->SetNormalizedValue(1.5);
    EXPECT_EQ(p->GetValue(), 1.0f);
}

TEST(TypedParameter, NewTaperKeepsTheValueOrItsNormalisedPosition)
{
    TextRow row;
    auto keep = floatParameter("1", row.cells);
    auto move = floatParameter("2", row.cells);
    keep->SetNormalizedValue(0.5);
    move->SetNormalizedValue(0.5);
    // true keeps the real value 0.5, which on 0..2 is normalised 0.25. false keeps the normalised
    // 0.5, which is real 1.0.
    keep->SetTaperDelegate(AAX_CLinearTaperNoRounding<float, -1>(0.0f, 2.0f), true);
    move->SetTaperDelegate(AAX_CLinearTaperNoRounding<float, -1>(0.0f, 2.0f), false);
    EXPECT_EQ(keep->GetValue(), 0.5f);
    EXPECT_EQ(keep->GetNormalizedValue(), 0.25);
    EXPECT_EQ(move->GetValue(), 1.0f);
    EXPECT_EQ(move->GetNormalizedValue(), 0.5);
}
