// Control views: step arithmetic, binding to an instance's control and letting it go, control highlights, and the
// editor list on both sides of a teardown.
#include "ViewsFixture.h"

#include "rtas/framework/CEffectProcess.h"
#include "rtas/framework/CProcess.h"
#include "rtas/framework/ControlValueMapping.h"

namespace viewtests {
namespace {

// A control whose texts are long: 200 characters, cut to what the caller asks for; it reads "two" as step 2.
class LongTextControl : public CPluginControl_Discrete
{
public:
    LongTextControl() : CPluginControl_Discrete(HostFourCC("long"), "Long\n", 0, 4, 1, true) {}
    std::string GetValueString(int32_t maxLength, int32_t) const override
    {
        return std::string(size_t(std::min(maxLength, 200)), 'v');
    }
    int32_t GetValueFromText(const std::string& text) const override
    {
        if (text != "two")
            throw CDAEError(-7301);
        return rtas::IntegerToControlValue(2, 0, 4);
    }
    bool IsValidCharacter(int32_t character) const override { return character == 't' || character == 'w'; }
};

// An effect instance whose control 3 is the long-text control; it counts its idles.
class ControlInstance : public CEffectProcess
{
public:
    ControlInstance()
    {
        AddControl(new CPluginControl_Discrete(HostFourCC("ctl1"), "One\n", 0, 1, 0, true));
        AddControl(new CPluginControl_Discrete(HostFourCC("ctl2"), "Two\n", 0, 1, 0, true));
        AddControl(new LongTextControl);
        GetControl(3)->SetValue(123456);
    }
    int32_t HandleIdleEvent() override
    {
        ++idles;
        return 0;
    }
    int idles = 0;
};

class CountingEditor : public CControlEditor
{
public:
    void UpdateFromControl() override { ++updates; }
    void Idle(int32_t argument) override
    {
        ++idles;
        CControlEditor::Idle(argument);
    }
    int updates = 0;
    int idles = 0;
};

using ControlViews = ViewsTest;

TEST_F(ControlViews, StepsMapOntoTheWholeValueRange)
{
    struct Case
    {
        int32_t steps;
        int32_t step;
        int32_t value;
    };
    const Case cases[] = {
        {1, 0, INT32_MIN}, {0, 3, INT32_MIN},  // fewer than two steps: the minimum
        {3, 1, 0},                             // odd count, middle step: exactly 0
        {3, 0, INT32_MIN}, {3, 2, INT32_MAX},
        {2, 0, INT32_MIN}, {2, 1, INT32_MAX},
        {11, 5, 0},        {11, 10, INT32_MAX},
    };
    for (const Case& c : cases) {
        CControlView view;
        view.SetStepCount(c.steps);
        EXPECT_EQ(view.StepToValue(c.step), c.value) << c.steps << " steps, step " << c.step;
        view.SetStep(c.step);
        EXPECT_EQ(view.GetStep(), c.steps < 2 ? 0 : c.step) << c.steps << " steps, step " << c.step;
    }
    CControlView five;
    five.SetStepCount(5);
    for (int32_t step = 0; step < 5; ++step)
        EXPECT_EQ(five.ValueToStep(five.StepToValue(step)), step);
    EXPECT_EQ(five.ValueToStep(five.StepToValue(2) + 1000), 2) << "values round to the nearest step";

    CControlView plain;
    std::string text;
    plain.GetValueText(0x00050000, &text, 255);
    EXPECT_EQ(text, "5");
    int32_t value = 7;
    EXPECT_EQ(plain.ValueFromText(&value, "12"), 0);
    bool valid = true;
    plain.IsValidTextChar('1', &valid);
    EXPECT_FALSE(valid);
}

TEST_F(ControlViews, ABoundViewForwardsToItsInstanceAndKeepsTheLastValueWhenUnbound)
{
    ControlInstance instance;
    CProcessControlView view;
    CountingEditor editor;
    view.AttachEditor(&editor);
    EXPECT_EQ(editor.updates, 1) << "attaching updates the editor";
    view.AttachToControl(&instance, 3, true);
    EXPECT_EQ(editor.updates, 2);
    EXPECT_EQ(view.GetValue(), 123456);
    EXPECT_EQ(view.GetStepCount(), 5);
    EXPECT_EQ(view.GetDefaultValue(), rtas::IntegerToControlValue(1, 0, 4));
    view.SetValue(-99);
    EXPECT_EQ(instance.GetControl(3)->GetValue(), -99);
    int32_t index = 0;
    view.GetControlIndex(&index);
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(view.IsProcessControl());

    // Texts at the length asked: all 200 characters for an editor that asks for 255, 16 for one that asks for 16.
    std::string text;
    view.GetValueText(0, &text, 255);
    EXPECT_EQ(text, std::string(200, 'v'));
    view.GetValueText(0, &text, 16);
    EXPECT_EQ(text, std::string(16, 'v'));
    // Parsing and the characters a field takes are the control's, on the same road as the value.
    int32_t value = 0;
    EXPECT_EQ(view.ValueFromText(&value, "two"), 0);
    EXPECT_EQ(value, rtas::IntegerToControlValue(2, 0, 4));
    EXPECT_EQ(view.ValueFromText(&value, "five"), -7301);
    bool valid = false;
    view.IsValidTextChar('w', &valid);
    EXPECT_TRUE(valid);
    view.IsValidTextChar('5', &valid);
    EXPECT_FALSE(valid);

    view.Idle(0);
    EXPECT_EQ(instance.idles, 1);

    instance.GetControl(3)->SetValue(777);  // changed by the host while bound
    view.AttachToControl(nullptr, 0, false);
    EXPECT_EQ(view.GetValue(), 777) << "the last value stays";
    EXPECT_EQ(view.GetStepCount(), 1);
    view.SetValue(5);
    EXPECT_EQ(instance.GetControl(3)->GetValue(), 777);

    // An instance that keeps no controls binds nothing.
    CProcess plain;
    view.AttachToControl(&plain, 3, false);
    EXPECT_EQ(view.GetInstance(), nullptr);
    EXPECT_EQ(view.GetValue(), 5);
    view.DetachEditor(&editor);
}

TEST_F(ControlViews, HighlightChangesRedrawTheAttachedEditorsOnlyWhenSomethingChanged)
{
    CControlView view;
    CountingEditor editor;
    editor.SetFrame(Rect{0, 0, 20, 20});
    editor.SetPlate(true, 0, 0);
    editor.SetPort(port);
    view.AttachEditor(&editor);
    view.SetControlHighlightOn(true);
    view.SetControlHighlight(0, 1, "rec");
    EXPECT_TRUE(editor.IsControlHighlightOn());
    EXPECT_EQ(At(10, 10), Pixel(PlateColourSet(2)[2])) << "red highlight shows in the plate";
    view.SetControlHighlight(1, 1, "rec");
    EXPECT_EQ(At(10, 10), Pixel(PlateColourSet(5)[2]));
    int16_t colour;
    int32_t state;
    std::string text;
    editor.GetControlHighlight(&colour, &state, &text);
    EXPECT_EQ(colour, 1);
    EXPECT_EQ(text, "rec");
    editor.SetPort(nullptr);
    view.DetachEditor(&editor);
}

TEST_F(ControlViews, EitherSideMayGoFirstWithoutLeavingAPointerToIt)
{
    auto* view = new CControlView;
    auto* first = new CountingEditor;
    auto* second = new CountingEditor;
    view->AttachEditor(first);
    view->AttachEditor(second);
    EXPECT_THROW(CControlView().AttachEditor(first), CDAEError) << "attached elsewhere first";
    delete first;
    EXPECT_EQ(view->FirstEditor(), second);
    delete view;
    EXPECT_EQ(second->GetControlView(), nullptr);
    second->SetValue(42);
    EXPECT_EQ(second->GetValue(), 42) << "detached, it keeps its own value";
    delete second;
}

// A view asked to let go of another view's editor leaves it alone: the editor stays attached where it is, and its
// destructor still takes it out of that view's list.
TEST_F(ControlViews, DetachingAnotherViewsEditorChangesNothing)
{
    CControlView owner, other;
    auto* editor = new CountingEditor;
    owner.AttachEditor(editor);
    other.DetachEditor(editor);
    EXPECT_EQ(editor->GetControlView(), &owner);
    EXPECT_EQ(owner.FirstEditor(), editor);
    const int updates = editor->updates;
    owner.UpdateEditors();
    EXPECT_EQ(editor->updates, updates + 1);
    delete editor;
    EXPECT_EQ(owner.FirstEditor(), nullptr) << "the destructor found its own view";
}

}  // namespace
}  // namespace viewtests

namespace viewtests {
namespace {

TEST_F(ControlViews, ScrollControlPagesAndMovesTheListContent)
{
    CItemListView list;
    list.SetFrame(Rect{0, 0, 50, 60});
    auto* top = new CPlugInView;
    top->SetFrame(Rect{0, 0, 20, 60});
    auto* bottom = new CPlugInView;
    bottom->SetFrame(Rect{100, 0, 120, 60});
    list.InsertSubView(top, false);
    list.InsertSubView(bottom, false);

    CScrollControlView scroll;
    scroll.BindScrolledView(&list, CScrollControlView::kVertical);
    EXPECT_EQ(scroll.GetPageCount(), 3) << "120 of content in 50 visible";
    EXPECT_EQ(scroll.GetValue(), INT32_MIN) << "offset 0 is the minimum";
    scroll.SetValue(INT32_MAX);
    EXPECT_EQ(top->Frame().top, -70) << "scrolled to the end: the last 50 of 120 show";
    EXPECT_EQ(scroll.CurrentOffset(), 70);
    scroll.SetValue(INT32_MIN);
    EXPECT_EQ(top->Frame().top, 0);

    // Content that fits: one page and the minimum value, whatever is asked.
    CScrollControlView across;
    across.BindScrolledView(&list, CScrollControlView::kHorizontal);
    EXPECT_EQ(across.GetPageCount(), 1);
    EXPECT_EQ(across.GetValue(), INT32_MIN);
    across.SetValue(0);
    EXPECT_EQ(top->Frame().left, 0);

    // Content that starts below the visible top cannot be bound.
    top->MoveBy(0, 10);
    bottom->MoveBy(0, 10);
    EXPECT_THROW(scroll.BindScrolledView(&list, CScrollControlView::kVertical), CDAEError);
}

// While the button stays down after the press, the editor's own Idle runs (a text field's caret, say) and so does
// the bound instance's idle.
TEST_F(ControlViews, AHeldPressIdlesTheEditorAndTheInstance)
{
    ControlInstance instance;
    CProcessControlView view;
    view.AttachToControl(&instance, 3, false);
    CountingEditor editor;
    editor.SetEnabled(true);
    view.AttachEditor(&editor);
    // A press the library made up (not tracked), then the button stays down for two readings.
    QorKitPushMouse(5, 5, 1);
    QorKitPushMouse(5, 5, 1);
    QorKitPushMouse(5, 5, 0);
    editor.Click(EventRecord{1, 0x12345678, 0, Point{5, 5}, 0});
    EXPECT_EQ(editor.idles, 2);
    EXPECT_EQ(instance.idles, 2);
    view.DetachEditor(&editor);
}

}  // namespace
}  // namespace viewtests
