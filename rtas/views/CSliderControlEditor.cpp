/*
 * Draws and drags a slider whose orientation follows its frame: taller than wide is vertical,
 * otherwise horizontal. The knob is a separate custom subview. GetKnobRect derives the knob's
 * rectangle from the control value on each call, so building, moving, hit testing and the value
 * point share one mapping. Dragging turns pixel movement into control values and writes them back,
 * then UpdateFromControl moves the knob to match. A reverse keyword in the description flips the
 * direction of travel.
 */
#include "rtas/views/CSliderControlEditor.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/views/CControlView.h"
#include "rtas/views/DescriptionParser.h"
#include "rtas/views/GroupReader.h"
#include "rtas/views/ViewRegistry.h"

namespace rtas::views {
namespace {

constexpr uint16_t kCommandKey = 0x0100;

}  // namespace

void CSliderControlEditor::ReadDescription(DescriptionParser& parser)
{
    CControlEditor::ReadDescription(parser);
    GroupReader group(parser.NextGroup());
    // After the base description, the next group may hold one keyword, and it must be the reverse
    // keyword; any other keyword throws CDAEError.
    if (!group.AtEnd()) {
        const DescriptionNode& node = group.Take(kNodeKeyword);
        if (node.value != kKeyReverse)
            throw CDAEError(-7400);
        fReverse = true;
    }
    group.Finish();
}

bool CSliderControlEditor::IsVertical() const
{
    const Rect& f = Frame();
    return f.right - f.left < f.bottom - f.top;
}

int32_t CSliderControlEditor::Travel() const
{
    const Rect& f = Frame();
    const int32_t w = f.right - f.left, h = f.bottom - f.top;
    // Travel is the long side minus the knob length, which is three quarters of the short side; a
    // 20 by 100 frame is vertical with a 15 pixel knob and 85 pixels of travel.
    return IsVertical() ? h - int32_t(0.75 * w) : w - int32_t(0.75 * h);
}

void CSliderControlEditor::GetKnobRect(Rect* rect)
{
    const Rect& f = Frame();
    const int32_t w = f.right - f.left, h = f.bottom - f.top;
    const int32_t travel = Travel();
    const int32_t v = GetValue();
    // Maps the int32 range onto 0..32767: INT32_MIN gives 0, 0 gives 16384 and INT32_MAX gives
    // 32767. Values from 0x7FFF8000 up skip the added 0x8000 so the sum cannot overflow.
    const int32_t q = (v < 0x7FFF8000 ? (v + 0x8000) >> 17 : v >> 17) + 0x4000;
    // Scaled in 64 bits; with 85 pixels of travel, q = 16384 puts the knob 42 pixels from its
    // start.
    int32_t position = int32_t(int64_t(travel) * q / 32767);
    if (fReverse)
        position = travel - position;
    // Position counts up from the bottom edge when vertical and right from the left edge when
    // horizontal, so higher values move the knob up or right unless reversed.
    if (IsVertical()) {
        const int32_t knob = int32_t(0.75 * w);
        *rect = Rect{int16_t(f.bottom - position - knob), f.left, int16_t(f.bottom - position), f.right};
    } else {
        const int32_t knob = int32_t(0.75 * h);
        *rect = Rect{f.top, int16_t(f.left + position), f.bottom, int16_t(f.left + position + knob)};
    }
}

CPlugInView* CSliderControlEditor::BuildSubViews()
{
    auto* knob = new CCustomView;
    Rect r;
    GetKnobRect(&r);
    knob->SetFrame(r);
    // Disabled and not draggable, so mouse handling stays with this editor's TrackMouse; its frame
    // comes from the current value before it is inserted.
    knob->SetEnabled(false);
    knob->SetDraggable(false);
    knob->SetViewID(0x4B6E6F62);  // 'Knob'
    knob->SetPlate(true, 0, IsVertical() ? 1 : 2);
    knob->FinishCreate();
    InsertSubView(knob, true);
    fKnob = knob;
    return CControlEditor::BuildSubViews();
}

void CSliderControlEditor::UpdateFromControl()
{
    if (fKnob == nullptr)
        return;
    Rect r;
    GetKnobRect(&r);
    // Moves the knob by the difference between its frame and the value's rectangle and redraws it;
    // ControlChanged moves it without redrawing.
    fKnob->MoveByAndRedraw(int16_t(r.left - fKnob->Frame().left), int16_t(r.top - fKnob->Frame().top));
}

void CSliderControlEditor::ControlChanged()
{
    if (fKnob == nullptr)
        return;
    Rect r;
    GetKnobRect(&r);
    fKnob->MoveTo(r.left, r.top);
}

void CSliderControlEditor::DrawContent(const Rect& rect)
{
    const Rect& f = Frame();
    Rect groove, area = rect;
    // The groove is a 2 pixel line along the centre, 2 pixels short of each end; the erased area
    // grows by one pixel on each side across the groove.
    if (IsVertical()) {
        const int16_t centre = int16_t((f.left + f.right) / 2);
        groove = Rect{int16_t(f.top + 2), int16_t(centre - 1), int16_t(f.bottom - 2), int16_t(centre + 1)};
        area.left = int16_t(area.left - 1);
        area.right = int16_t(area.right + 1);
    } else {
        const int16_t centre = int16_t((f.top + f.bottom) / 2);
        groove = Rect{int16_t(centre - 1), int16_t(f.left + 2), int16_t(centre + 1), int16_t(f.right - 2)};
        area.top = int16_t(area.top - 1);
        area.bottom = int16_t(area.bottom + 1);
    }
    DrawBackground(area);
    RGBColour saved;
    ::GetForeColour(&saved);
    SetPenSize(1, 1);
    // Dark on the top and left edges, light on the bottom and right; the previous fore colour is
    // put back afterwards.
    const RGBColour dark{0x3333, 0x3333, 0x3333}, light{0x9999, 0x9999, 0x9999};
    SetForeColour(&dark);
    PenMoveTo(groove.left, int16_t(groove.bottom - 1));
    PenLineTo(groove.left, groove.top);
    PenLineTo(int16_t(groove.right - 1), groove.top);
    SetForeColour(&light);
    PenLineTo(int16_t(groove.right - 1), int16_t(groove.bottom - 1));
    PenLineTo(groove.left, int16_t(groove.bottom - 1));
    SetForeColour(&saved);
}

void CSliderControlEditor::DrawBackground(const Rect& rect)
{
    // With a parent nothing is erased; only a top-level slider fills with grey.
    if (GetParent() != nullptr)
        return;
    const RGBColour grey{0x8888, 0x8888, 0x8888};
    SetBackColour(&grey);
    BeginBackground();
    EraseRectangle(&rect);
    EndBackground();
}

bool CSliderControlEditor::TrackMouse(const EventRecord& event, bool quick)
{
    Rect knob;
    GetKnobRect(&knob);
    if (!PointInRect(event.where, knob))
        return CControlEditor::TrackMouse(event, quick);
    int32_t travel = Travel();
    // With the command key held the travel is multiplied by the fine factor, so the same mouse
    // movement changes the value less.
    if (event.modifiers & kCommandKey)
        travel *= GetFineFactor();
    if (travel <= 0)
        return false;
    // start is the current value as a pixel offset within travel; the drag adds the mouse distance
    // from the press, measured upward for a vertical slider.
    const int32_t start = ControlValueToInteger(GetValue(), 0, travel);
    int32_t last = GetValue();
    Rect visible;
    GetVisibleRect(&visible);
    TrackHighlighted(fKnob, [&] {
        while (MouseStillDown()) {
            Point mouse;
            GetMousePoint(&mouse);
            // In a quick track the loop ends once the mouse leaves the visible part while still
            // inside the frame.
            if (quick && !PointInRect(mouse, visible) && PointInRect(mouse, Frame()))
                break;
            int32_t delta = IsVertical() ? event.where.v - mouse.v : mouse.h - event.where.h;
            if (fReverse)
                delta = -delta;
            const int32_t value = IntegerToControlValue(start + delta, 0, travel);
            // An unchanged value gives the control view idle time instead of repeating SetValue.
            if (value == last) {
                if (GetControlView() != nullptr)
                    GetControlView()->Idle(0);
            } else {
                SetValue(value);
                last = value;
            }
            UpdateFromControl();
        }
    });
    return true;
}

void CSliderControlEditor::GetValuePoint(Point* point)
{
    Rect r;
    // The value point is the knob's centre.
    GetKnobRect(&r);
    *point = Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
}

}  // namespace rtas::views
