// Pop-up menus taller than the screen: where they open, the arrow bands on the sides with hidden content, and the
// auto-scroll that moves the content towards the mouse, pausing on the host's tick count near the edge.
#include "ViewsFixture.h"

#include "rtas/views/PopupMenuGeometry.h"

namespace viewtests {
namespace {

using PopupScrolling = ViewsTest;

TEST_F(PopupScrolling, AMenuThatFitsSlidesOntoTheScreenOneThatDoesNotKeepsItsStartAndShowsArrows)
{
    QorKitSetScreen(0, 0, 100, 200);  // usable: 5 to 95 down, 5 to 195 across
    const PopupGeometry fits = PlacePopup(Rect{90, 10, 120, 60}, Point{50, 50});
    EXPECT_TRUE(SameRect(fits.content, Rect{65, 10, 95, 60}));
    EXPECT_TRUE(SameRect(fits.visible, fits.content));
    EXPECT_EQ(fits.arrows, 0);

    const PopupGeometry tall = PlacePopup(Rect{-20, 10, 150, 60}, Point{50, 50});
    EXPECT_TRUE(SameRect(tall.content, Rect{-20, 10, 150, 60}));
    EXPECT_TRUE(SameRect(tall.visible, Rect{5, 10, 95, 60}));
    EXPECT_EQ(tall.arrows, kArrowTop | kArrowBottom);

    const PopupGeometry wide = PlacePopup(Rect{10, -30, 40, 250}, Point{50, 50});
    EXPECT_EQ(wide.arrows, kArrowLeft | kArrowRight);

    EXPECT_THROW(PlacePopup(Rect{0, 0, 10, 10}, Point{300, 50}), CDAEError) << "a point on no screen";
}

TEST_F(PopupScrolling, EachStepMovesAtMost16PixelsTowardsTheMouseAndPausesOnlyNearTheEdge)
{
    QorKitSetScreen(0, 0, 100, 200);
    PopupGeometry g = PlacePopup(Rect{-20, 10, 150, 60}, Point{50, 50});
    int16_t dh = 0, dv = 0, pause = -1;
    // 5 pixels above the visible top: near the edge.
    ASSERT_TRUE(AutoScrollStep(g, Point{0, 30}, 10, 0, &dh, &dv, &pause));
    EXPECT_EQ(dv, 16);
    EXPECT_EQ(dh, 0);
    EXPECT_EQ(pause, 10);
    EXPECT_EQ(g.content.top, -4);
    // Far beyond it: no pause, and only the 9 pixels still hidden.
    ASSERT_TRUE(AutoScrollStep(g, Point{-30, 30}, 10, 0, &dh, &dv, &pause));
    EXPECT_EQ(dv, 9);
    EXPECT_EQ(pause, 0);
    EXPECT_EQ(g.arrows, kArrowBottom) << "the top is all shown";
    EXPECT_FALSE(AutoScrollStep(g, Point{0, 30}, 10, 0, &dh, &dv, &pause)) << "nothing left above";
    EXPECT_FALSE(AutoScrollStep(g, Point{50, 30}, 10, 0, &dh, &dv, &pause)) << "the mouse inside";
    // Below the visible bottom (95): 12 pixels beyond is still near, 13 is far.
    ASSERT_TRUE(AutoScrollStep(g, Point{106, 30}, 10, 0, &dh, &dv, &pause));
    EXPECT_EQ(dv, -16);
    EXPECT_EQ(pause, 10);
    ASSERT_TRUE(AutoScrollStep(g, Point{107, 30}, 4, 4, &dh, &dv, &pause));
    EXPECT_EQ(pause, 4) << "a pop-up that pauses after every step";
}

TEST_F(PopupScrolling, APauseWaitsForTheHostsTickCount)
{
    QorKitSetTickStep(1);  // every reading of the tick count moves it on by one
    const uint32_t before = TickCount();
    PauseTicks(10);
    const uint32_t after = TickCount();
    EXPECT_GE(after - before, 11u);
    EXPECT_LE(after - before, 13u);
    const uint32_t still = TickCount();
    PauseTicks(0);
    EXPECT_EQ(TickCount() - still, 1u) << "no pause reads nothing";
    QorKitSetTickStep(0);
}

// On the host's real clock a pause of 3 ticks (50 ms) sleeps between its readings of the tick count: a few readings
// a tick, where a loop that spins reads it thousands of times.
TEST_F(PopupScrolling, APauseSleepsRatherThanSpinning)
{
    const uint32_t before = TickCount();
    const int32_t readings = QorKitTickReadings();
    PauseTicks(3);
    const int32_t read = QorKitTickReadings() - readings;
    EXPECT_GE(TickCount() - before, 3u);
    EXPECT_LE(read, 12) << "the tick count read " << read << " times";
}

// A text pop-up of 40 items (520 pixels) on a 480-pixel screen: held just below the visible bottom, the list scrolls
// up 16 pixels a step, 10 ticks apart, and the arrow bands show where content is hidden.
TEST_F(PopupScrolling, ATextPopupScrollsTowardsTheMouseAndDrawsItsArrowBands)
{
    CCustomView root;
    root.SetFrame(Rect{0, 0, kHeight, kWidth});
    auto* control = new TestControl(40);
    control->SetViewID(FourCC("ctl4"));
    control->SetFrame(Rect{145, 0, 146, 1});
    root.InsertSubView(control, false);
    bool ok = false;
    auto* popup = dynamic_cast<CTextPopupControlEditor*>(
        CreateViewFromDescription(Item("!TextPopup(('pop1') ('ctl4'))", Rect{40, 40, 56, 100}, kControlItem), &ok));
    ASSERT_NE(popup, nullptr);
    root.InsertSubView(popup, true);
    popup->FinishCreate();
    popup->SetEnabled(true);
    root.FinishCreate();
    root.Activate();
    root.SetPort(port);

    QorKitSetTickStep(1);
    const uint32_t before = TickCount();
    // The menu opens with its top at 42 and reaches 562; the screen shows it down to 475. Two passes 6 pixels
    // below that edge (the last one at the release) scroll it twice.
    root.HandleMouseDown(Press(50, 50, 0, {Point{480, 70}}));
    const uint32_t spent = TickCount() - before;
    QorKitSetTickStep(0);
    EXPECT_GE(spent, 20u) << "two steps near the edge, 10 ticks each";
    EXPECT_EQ(popup->Geometry().content.top, 42 - 32);
    EXPECT_EQ(popup->Geometry().visible.bottom, 475);
    EXPECT_EQ(popup->Geometry().arrows, kArrowTop | kArrowBottom) << "content hidden on both sides now";

    const OpaqueGrafPtr menu = QorKitLastMenuPort();
    ASSERT_NE(menu, nullptr);
    const Rect& v = popup->Geometry().visible;
    const int16_t middle = int16_t((v.left + v.right) / 2);
    EXPECT_EQ(QorKitPixel(menu, middle, 475 - 4), 0x000000) << "the arrow's tip, 3 pixels from the outer edge";
    EXPECT_EQ(QorKitPixel(menu, middle, 475 - 3), 0xF5F7FB) << "nothing beyond the tip";
    EXPECT_EQ(QorKitPixel(menu, int16_t(v.left + 1), 475 - 4), 0xF5F7FB) << "the band erased around the arrow";
    EXPECT_EQ(control->GetStep(), 0) << "nothing chosen while scrolling";

    root.SetPort(nullptr);
    DeleteChildren(root);
}

// A control whose step s shows s % 4 + 1 letters, so each item's width tells which item it is.
class WidthControl : public TestControl
{
public:
    WidthControl() : TestControl(40) { SetViewID(FourCC("ctl4")); }
    void GetValueText(int32_t value, std::string* text, int32_t) override
    {
        *text = std::string(size_t(ValueToStep(value) % 4 + 1), 'x');
    }
};

// A text pop-up that counts the items it draws into its menu.
class CountingPopup : public CTextPopupControlEditor
{
public:
    void DrawItem(int32_t step, const Rect& rect, bool inMenu) override
    {
        menuDraws += inMenu ? 1 : 0;
        CTextPopupControlEditor::DrawItem(step, rect, inMenu);
    }
    int menuDraws = 0;
};

// A window with a 40-step control whose items tell themselves apart by width and a counting pop-up over it at
// (40, 40), on the fixture's port: opened with step 0 current, the menu spans 42 to 562 on the 480-pixel screen.
class FortyItemMenu : public ViewsTest
{
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        root.SetFrame(Rect{0, 0, kHeight, kWidth});
        control = new WidthControl;
        control->SetFrame(Rect{145, 0, 146, 1});
        root.InsertSubView(control, false);
        popup = NewTextPopup<CountingPopup>(Rect{40, 40, 56, 100});
        root.InsertSubView(popup, true);
        popup->FinishCreate();
        root.FinishCreate();
        root.Activate();
        root.SetPort(port);
    }

    void TearDown() override
    {
        root.SetPort(nullptr);
        DeleteChildren(root);
        ViewsTest::TearDown();
    }

    // Whether each item from first to last shows, between the bands, the text that belongs to it: the stand-in
    // font's glyphs are 6 pixels apart, starting 3 pixels into the item, 3 rows below its top.
    void ExpectItemsShown(int first, int last, int contentTop)
    {
        const OpaqueGrafPtr menu = QorKitLastMenuPort();
        ASSERT_NE(menu, nullptr);
        for (int item = first; item <= last; ++item) {
            const int top = contentTop + 13 * (item - 1);
            const int letters = (item - 1) % 4 + 1;
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(QorKitPixel(menu, 60 + 3 + 6 * k + 2, top + 5) == 0x000000, k < letters)
                    << "item " << item << ", letter " << k + 1;
        }
    }

    CCustomView root;
    WidthControl* control = nullptr;
    CountingPopup* popup = nullptr;
};

// Scrolled up twice by 16 pixels: the host moves the items already drawn, and only the strips the moves uncover are
// drawn again; every item shown between the bands afterwards is the one that belongs there. Scrolled to the end,
// the bottom band gives its place back to the last item.
TEST_F(FortyItemMenu, ScrollingMovesTheMenusPixelsAndDrawsOnlyWhatTheyUncover)
{
    QorKitSetTickStep(1);
    root.HandleMouseDown(Press(50, 50, 0, {Point{480, 70}}));
    QorKitSetTickStep(0);
    ASSERT_EQ(popup->Geometry().content.top, 10);
    // Opened, the menu showed items 1 to 34 (42 to 475); each step uncovers 16 rows above the bottom band, two
    // items' worth. The top band appears with the first step and is drawn over what the host moved.
    EXPECT_EQ(popup->menuDraws, 34 + 2 * 2) << "items drawn again that the host had moved";
    // Between the bands (54 to 463) items 5 to 34 show whole.
    ExpectItemsShown(5, 34, 10);

    // Held far below (no pauses) until the list's end shows: 87 hidden pixels in six steps.
    QorKitClearMouse();
    root.HandleMouseDown(Press(50, 50, 0, std::vector<Point>(6, Point{500, 70})));
    ASSERT_EQ(popup->Geometry().content.top, 42 - 87);
    EXPECT_EQ(popup->Geometry().arrows, kArrowTop);
    ExpectItemsShown(9, 40, 42 - 87);
}

// An item under an arrow band cannot be seen and is not chosen; the one just above the band is.
TEST_F(FortyItemMenu, AnItemUnderAnArrowBandIsNotChosen)
{
    // The menu shows 42 to 475 with the bottom band from 463; item 33 spans 458 to 471.
    root.HandleMouseDown(Press(50, 50, 0, {Point{470, 70}}));
    EXPECT_EQ(control->GetStep(), 0) << "released on the band";
    QorKitClearMouse();
    root.HandleMouseDown(Press(50, 50, 0, {Point{460, 70}}));
    EXPECT_EQ(control->GetStep(), 32) << "released just above it";
}

}  // namespace
}  // namespace viewtests
