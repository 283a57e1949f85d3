/*
 * Places a pop-up on the screen and keeps its geometry. The full menu rectangle, the part of it
 * shown on screen and the set of edges with hidden content that need arrows are held in one
 * PopupGeometry. PlacePopup builds it, and AutoScrollStep moves the content in steps and updates
 * the arrows when the mouse is past an arrowed edge. PauseTicks paces the scrolling, and the band
 * helpers locate and draw the arrow strips over the visible area.
 */
#include "rtas/views/PopupMenuGeometry.h"

#include "platform/Clock.h"
#include "rtas/framework/CDAEError.h"
#include "rtas/framework/host/ControlServices.h"
#include "rtas/framework/host/ToolboxServices.h"
#include "rtas/views/ViewGeometry.h"

#include <algorithm>

namespace rtas::views {
namespace {

// One tick of the host's clock (a sixtieth of a second), rounded up.
constexpr uint32_t kTickMs = 17;

}  // namespace

int16_t ArrowsFor(const Rect& content, const Rect& visible)
{
    int16_t arrows = 0;
    if (content.top < visible.top)
        arrows |= kArrowTop;
    if (content.bottom > visible.bottom)
        arrows |= kArrowBottom;
    if (content.left < visible.left)
        arrows |= kArrowLeft;
    if (content.right > visible.right)
        arrows |= kArrowRight;
    return arrows;
}

PopupGeometry PlacePopup(const Rect& wanted, Point point)
{
    Rect screen;
    if (!GetScreenRectAt(point, &screen))
        throw CDAEError(-7400);
    // A 5-pixel margin is kept inside the screen.
    screen = InsetRect(screen, 5, 5);
    PopupGeometry g;
    Rect r = wanted;
    // Slide the menu onto the screen where it fits; where it does not, keep its start and clip.
    const int16_t height = int16_t(r.bottom - r.top), width = int16_t(r.right - r.left);
    if (height <= screen.bottom - screen.top) {
        if (r.top < screen.top)
            r = OffsetRect(r, 0, screen.top - r.top);
        if (r.bottom > screen.bottom)
            r = OffsetRect(r, 0, screen.bottom - r.bottom);
    }
    if (width <= screen.right - screen.left) {
        if (r.left < screen.left)
            r = OffsetRect(r, screen.left - r.left, 0);
        if (r.right > screen.right)
            r = OffsetRect(r, screen.right - r.right, 0);
    }
    g.content = r;
    // A menu larger than the screen keeps its start and is clipped, and the arrows mark the hidden
    // sides.
    g.visible = SectRects(r, screen);
    g.arrows = ArrowsFor(g.content, g.visible);
    return g;
}

bool AutoScrollStep(PopupGeometry& g, Point mouse, int16_t nearPause, int16_t farPause, int16_t* dh, int16_t* dv,
                    int16_t* pauseTicks)
{
    *dh = *dv = 0;
    *pauseTicks = 0;
    int16_t beyond = 0;
    // Only one direction moves per call, checked in the order top, bottom, left, right.
    if (mouse.v < g.visible.top && (g.arrows & kArrowTop)) {
        *dv = int16_t(std::min<int>(kMaxScrollStep, g.visible.top - g.content.top));
        beyond = int16_t(g.visible.top - mouse.v);
    } else if (mouse.v >= g.visible.bottom && (g.arrows & kArrowBottom)) {
        *dv = int16_t(-std::min<int>(kMaxScrollStep, g.content.bottom - g.visible.bottom));
        beyond = int16_t(mouse.v - g.visible.bottom + 1);
    } else if (mouse.h < g.visible.left && (g.arrows & kArrowLeft)) {
        *dh = int16_t(std::min<int>(kMaxScrollStep, g.visible.left - g.content.left));
        beyond = int16_t(g.visible.left - mouse.h);
    } else if (mouse.h >= g.visible.right && (g.arrows & kArrowRight)) {
        *dh = int16_t(-std::min<int>(kMaxScrollStep, g.content.right - g.visible.right));
        beyond = int16_t(mouse.h - g.visible.right + 1);
    }
    if (*dh == 0 && *dv == 0)
        return false;
    g.content = OffsetRect(g.content, *dh, *dv);
    g.arrows = ArrowsFor(g.content, g.visible);
    *pauseTicks = beyond <= kArrowBand ? nearPause : farPause;
    return true;
}

void PauseTicks(int16_t ticks)
{
    if (ticks <= 0)
        return;
    const uint32_t start = TickCount();
    // Asleep between readings, so the pause leaves the core to the host; the host's tick count stays the clock.
    while (TickCount() - start < uint32_t(ticks))
        platform::sleepMs(kTickMs);
}

Rect ArrowBandRect(const Rect& v, int16_t flag)
{
    switch (flag) {
    case kArrowTop:
        return Rect{v.top, v.left, int16_t(v.top + kArrowBand), v.right};
    case kArrowBottom:
        return Rect{int16_t(v.bottom - kArrowBand), v.left, v.bottom, v.right};
    case kArrowLeft:
        return Rect{v.top, v.left, v.bottom, int16_t(v.left + kArrowBand)};
    default:
        // Any flag other than top, bottom or left gives the right band.
        return Rect{v.top, int16_t(v.right - kArrowBand), v.bottom, v.right};
    }
}

Rect InsideArrowBands(const Rect& visible, int16_t arrows)
{
    Rect r = visible;
    if (arrows & kArrowTop)
        r.top = int16_t(r.top + kArrowBand);
    if (arrows & kArrowBottom)
        r.bottom = int16_t(r.bottom - kArrowBand);
    if (arrows & kArrowLeft)
        r.left = int16_t(r.left + kArrowBand);
    if (arrows & kArrowRight)
        r.right = int16_t(r.right - kArrowBand);
    return r;
}

void DrawArrowBands(const PopupGeometry& g, const RGBColour& background)
{
    const Rect& v = g.visible;
    RGBColour saved, savedBack;
    GetForeColour(&saved);
    GetBackColour(&savedBack);
    const RGBColour black{0, 0, 0};
    SetBackColour(&background);
    SetForeColour(&black);
    SetPenSize(1, 1);
    // Bands without their arrow flag are left undrawn.
    auto band = [&](int16_t flag, Rect r) {
        if (!(g.arrows & flag))
            return;
        EraseRectangle(&r);
        const int16_t midH = int16_t((r.left + r.right) / 2), midV = int16_t((r.top + r.bottom) / 2);
        // A triangle 12 wide and 6 deep, its tip 3 pixels from the outer edge, pointing outwards.
        for (int16_t row = 0; row < 6; ++row) {
            // Each row is one pixel wider on each side than the row before. The tip row is a
            // single pixel and the sixth row spans 11 pixels.
            const int16_t half = int16_t(row);
            switch (flag) {
            case kArrowTop:
                PenMoveTo(int16_t(midH - half), int16_t(r.top + 3 + row));
                PenLineTo(int16_t(midH + half), int16_t(r.top + 3 + row));
                break;
            case kArrowBottom:
                // The bottom and right edges lie outside the rectangle, so subtracting 4 puts the
                // tip 3 pixels inside the last row or column.
                PenMoveTo(int16_t(midH - half), int16_t(r.bottom - 4 - row));
                PenLineTo(int16_t(midH + half), int16_t(r.bottom - 4 - row));
                break;
            case kArrowLeft:
                PenMoveTo(int16_t(r.left + 3 + row), int16_t(midV - half));
                PenLineTo(int16_t(r.left + 3 + row), int16_t(midV + half));
                break;
            default:
                PenMoveTo(int16_t(r.right - 4 - row), int16_t(midV - half));
                PenLineTo(int16_t(r.right - 4 - row), int16_t(midV + half));
                break;
            }
        }
    };
    for (int16_t flag : {kArrowTop, kArrowBottom, kArrowLeft, kArrowRight})
        band(flag, ArrowBandRect(v, flag));
    // Both colours are put back so the caller's drawing is unchanged.
    SetForeColour(&saved);
    SetBackColour(&savedBack);
}

}  // namespace rtas::views
