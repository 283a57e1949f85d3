// Scrolling an item list's content: the host moves the pixels already drawn and reports what the move uncovered,
// and only that strip is drawn again; the result looks as a full redraw at the new place would.
#include "ViewsFixture.h"

#include <set>

namespace viewtests {
namespace {

// A child that paints its frame in one colour and remembers every rectangle it was asked to draw.
class Band : public CPlugInView
{
public:
    Band(const char* name, Rect frame, RGBColour colour) : name(name), colour(colour) { SetFrame(frame); }
    void DrawContent(const Rect& rect) override
    {
        drawn.push_back(rect);
        SetForeColour(&colour);
        const Rect r = SectRects(Frame(), rect);
        FillRectangle(&r);
    }
    std::string name;
    RGBColour colour;
    std::vector<Rect> drawn;
};

using ItemListScrolling = ViewsTest;

TEST_F(ItemListScrolling, OnlyTheUncoveredStripIsDrawnAndThePixelsMatchAFullRedraw)
{
    // A list showing rows 10 to 60 and columns 10 to 70 of three 20-pixel bands that reach down to 70 and across to 90.
    CItemListView list;
    list.SetFrame(Rect{10, 10, 60, 70});
    auto* a = new Band("A", Rect{10, 10, 30, 90}, RGBColour{0xFFFF, 0, 0});
    auto* b = new Band("B", Rect{30, 10, 50, 90}, RGBColour{0, 0, 0xFFFF});
    auto* c = new Band("C", Rect{50, 10, 70, 90}, RGBColour{0, 0xFFFF, 0});
    for (Band* band : {a, b, c})
        list.InsertSubView(band, false);
    list.SetPort(port);
    list.Update(nullptr);

    struct Case
    {
        int16_t dh, dv;
        Rect uncovered;
        std::set<std::string> drawn;
    };
    const Case cases[] = {
        {0, -10, Rect{50, 10, 60, 70}, {"C"}},          // up: the bottom strip, where C now shows more
        {0, 10, Rect{10, 10, 20, 70}, {"A"}},           // back down: the top strip, A's first rows
        {-20, 0, Rect{10, 50, 60, 70}, {"A", "B", "C"}},  // left: the right-hand columns of every band
        {5, 5, Rect{10, 10, 60, 70}, {"A", "B", "C"}},  // both ways: the bounding box of an L is the whole list
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(testing::Message() << "scroll by (" << step.dh << ", " << step.dv << ")");
        for (Band* band : {a, b, c})
            band->drawn.clear();
        list.ScrollContents(step.dh, step.dv);

        std::set<std::string> drawn;
        for (Band* band : {a, b, c})
            for (const Rect& r : band->drawn) {
                drawn.insert(band->name);
                EXPECT_TRUE(RectEncloses(step.uncovered, r)) << band->name << " drawn outside the uncovered strip";
            }
        EXPECT_EQ(drawn, step.drawn);

        std::vector<int32_t> scrolled;
        for (int v = 0; v < kHeight; ++v)
            for (int h = 0; h < kWidth; ++h)
                scrolled.push_back(QorKitPixel(port, h, v));
        list.Update(nullptr);
        size_t differing = 0;
        for (int v = 0, i = 0; v < kHeight; ++v)
            for (int h = 0; h < kWidth; ++h, ++i)
                differing += scrolled[size_t(i)] != QorKitPixel(port, h, v) ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "the scrolled pixels differ from a full redraw";
    }
    EXPECT_EQ(a->Frame().top, 15);
    EXPECT_EQ(a->Frame().left, -5);
    EXPECT_EQ(list.DrawingDepth(), 0);
    list.SetPort(nullptr);
}

TEST_F(ItemListScrolling, TheHostErasesWhatTheMoveUncoversAndReportsIt)
{
    const RGBColour red{0xFFFF, 0, 0}, grey{0x8888, 0x8888, 0x8888};
    SetGrafPort(port);
    SetForeColour(&red);
    const Rect top{0, 0, 10, 40};
    FillRectangle(&top);  // rows 0 to 10 red, the rest white
    SetBackColour(&grey);
    HostRegion* uncovered = NewRegion();
    const Rect area{0, 0, 40, 40};
    ScrollPortRect(&area, 0, 15, uncovered);
    Rect bounds;
    GetRegionBounds(uncovered, &bounds);
    EXPECT_TRUE(SameRect(bounds, Rect{0, 0, 15, 40}));
    EXPECT_EQ(At(5, 5), 0x888888) << "uncovered: erased in the back colour";
    EXPECT_EQ(At(5, 20), 0xFF0000) << "the red rows moved down 15";
    EXPECT_EQ(At(5, 26), 0xFFFFFF);
    EXPECT_EQ(At(50, 5), 0xFFFFFF) << "outside the rectangle nothing changes";

    ScrollPortRect(&area, 0, 50, uncovered);
    GetRegionBounds(uncovered, &bounds);
    EXPECT_TRUE(SameRect(bounds, area)) << "moved beyond itself: all uncovered";
    ScrollPortRect(&area, 0, 0, uncovered);
    GetRegionBounds(uncovered, &bounds);
    EXPECT_TRUE(IsEmptyRect(bounds)) << "no move uncovers nothing";
    DisposeRegion(uncovered);
    SetGrafPort(nullptr);
}

}  // namespace
}  // namespace viewtests
