/*
 * Presents a control's steps as a host pop-up menu whose items are the steps' value texts, drawn
 * here through a custom menu definition. FinishCreate registers MenuDefinition with this editor as
 * the menu's reference. The host then calls it with messages that size, place, draw, hit-test,
 * hilite and scroll the items. GetMenuRect keeps the placed geometry in fGeometry and GetMenuSize
 * keeps the row height in fItemHeight. Item rectangles, hit tests and scrolling read both, so
 * placing comes before drawing. Items are 1-based while steps are 0-based. TrackMouse runs the
 * pop-up and sets the chosen step.
 */
#include "rtas/views/CTextPopupControlEditor.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/views/CControlView.h"

#include <algorithm>

namespace rtas::views {
namespace {

const RGBColour kMenuBack{0xF5F5, 0xF7F7, 0xFBFB};
const RGBColour kMenuText{0, 0, 0};
constexpr int16_t kBold = 1;

}  // namespace

CTextPopupControlEditor::~CTextPopupControlEditor()
{
    // Releases the menu and region that FinishCreate made.
    DisposeDefinedMenu(fMenu);
    DisposeRegion(fRegion);
}

void CTextPopupControlEditor::FinishCreate()
{
    CControlEditor::FinishCreate();
    // Each is made only when still null, so a repeated FinishCreate makes no second one.
    if (fRegion == nullptr)
        fRegion = NewRegion();
    if (fMenu == nullptr)
        fMenu = NewDefinedMenu(kMenuID, &MenuDefinition, reinterpret_cast<HostWord>(this));
}

std::string CTextPopupControlEditor::ItemText(int32_t step)
{
    std::string text;
    // A step's item text is the control view's text for that step's value; without a control view
    // it is empty.
    if (CControlView* view = GetControlView())
        view->GetValueText(view->StepToValue(step), &text, 255);
    return text;
}

std::string CTextPopupControlEditor::FitText(const std::string& text, int16_t width)
{
    int16_t length = int16_t(std::min<size_t>(text.size(), 255));
    // Characters come off the end until the run fits, keeping at least one.
    while (length > 1 && TextRunWidth(text.data(), length) > width)
        --length;
    return text.substr(0, size_t(length));
}

void CTextPopupControlEditor::GetClosedRect(Rect* rect)
{
    *rect = InsetRect(Frame(), 1, 1);
    // The closed pop-up's text area is the frame inset by one pixel, with one more pixel off the
    // bottom.
    rect->bottom = int16_t(rect->bottom - 1);
}

void CTextPopupControlEditor::GetTextColours(RGBColour* fore, RGBColour* back)
{
    *fore = kMenuText;
    *back = kMenuBack;
}

void CTextPopupControlEditor::DrawContent(const Rect& rect)
{
    DrawBackground(rect);
    Rect closed;
    GetClosedRect(&closed);
    DrawItem(GetStep(), closed, false);
}

void CTextPopupControlEditor::DrawItem(int32_t step, const Rect& rect, bool inMenu)
{
    int16_t font, size, face, mode;
    GetTextState(&font, &size, &face, &mode);
    SetTextFont(fMenuFont);
    SetTextSize(fMenuSize);
    SetTextMode(1);
    // Bold only in the open menu and only for the step that was current when it opened.
    SetTextFace(inMenu && step == fCurrentStep ? kBold : 0);
    HostFontMetrics metrics{};
    GetFontMetrics(&metrics);
    RGBColour savedFore, savedBack;
    GetForeColour(&savedFore);
    GetBackColour(&savedBack);
    const std::string text = ItemText(step);
    if (inMenu) {
        RGBColour fore, back;
        GetTextColours(&fore, &back);
        SetForeColour(&fore);
        SetBackColour(&back);
        EraseRectangle(&rect);
        const std::string fitted = FitText(text, int16_t(rect.right - rect.left - 3));
        // Menu items sit 3 pixels in, with the baseline 2 pixels plus the ascent below the top.
        PenMoveTo(int16_t(rect.left + 3), int16_t(rect.top + 2 + metrics.ascent));
        DrawTextRun(fitted.data(), int16_t(fitted.size()));
    } else {
        RGBColour fore;
        GetForeColor(&fore);
        SetForeColour(&fore);
        const int16_t room = int16_t(rect.right - rect.left - 6);
        const std::string fitted = FitText(text, room);
        const int16_t width = TextRunWidth(fitted.data(), int16_t(fitted.size()));
        // The closed text is centred in the rect less 3 pixels on each side.
        const int16_t h = int16_t(rect.left + 3 + std::max(0, room - width) / 2);
        // The baseline splits ascent and descent about the middle: a rect from 0 to 20 with ascent
        // 9 and descent 2 gives (0 + 20 + 9 - 2) / 2 = 13.
        const int16_t v = int16_t((rect.top + rect.bottom + metrics.ascent - metrics.descent) / 2);
        PenMoveTo(h, v);
        DrawTextRun(fitted.data(), int16_t(fitted.size()));
    }
    SetForeColour(&savedFore);
    SetBackColour(&savedBack);
    SetTextFont(font);
    SetTextSize(size);
    SetTextFace(face);
    SetTextMode(mode);
}

void CTextPopupControlEditor::GetItemSize(int32_t step, int16_t* width, int16_t* height)
{
    int16_t font, size, face, mode;
    GetTextState(&font, &size, &face, &mode);
    SetTextFont(fMenuFont);
    SetTextSize(fMenuSize);
    // Measured in bold, the widest face an item is drawn in, so the bold current item fits too.
    SetTextFace(kBold);
    HostFontMetrics metrics{};
    GetFontMetrics(&metrics);
    const std::string text = ItemText(step);
    *height = int16_t(metrics.ascent + metrics.descent + 4);
    *width = int16_t(TextRunWidth(text.data(), int16_t(std::min<size_t>(text.size(), 255))) + 14);
    SetTextFont(font);
    SetTextSize(size);
    SetTextFace(face);
}

void CTextPopupControlEditor::GetMenuSize(int16_t* width, int16_t* height)
{
    *width = 0;
    *height = 0;
    const int32_t steps = GetStepCount();
    for (int32_t step = 0; step < steps; ++step) {
        int16_t w, h;
        GetItemSize(step, &w, &h);
        *width = std::max(*width, w);
        *height = int16_t(*height + h);
        // fItemHeight keeps the last item's height; all items share one font. With no steps the
        // size is 0 by 0 and fItemHeight is left unchanged.
        fItemHeight = h;
    }
}

void CTextPopupControlEditor::GetMenuRect(Rect* rect, Point point, int16_t item)
{
    int16_t widest, total;
    GetMenuSize(&widest, &total);
    // item is the 1-based item to place at the point; values below 1 count as 1.
    const int16_t step = int16_t(std::max<int16_t>(item, 1) - 1);
    Rect wanted;
    wanted.left = int16_t(point.h + 10);
    wanted.right = int16_t(wanted.left + widest + 2);
    // Shifted up so the point falls two thirds of a row into that item: for item 3, rows of 16 and
    // a point at 200, the top is 200 - 32 - 10 = 158, and item 3 spans 190 to 206.
    wanted.top = int16_t(point.v - step * fItemHeight - (2 * fItemHeight) / 3);
    wanted.bottom = int16_t(wanted.top + total);
    // The visible part of the stored geometry is the rect handed back to the host.
    fGeometry = PlacePopup(wanted, point);
    *rect = fGeometry.visible;
}

Rect CTextPopupControlEditor::ItemRect(int16_t item)
{
    // Rows count down from the content top, which moves as the menu scrolls.
    const int16_t top = int16_t(fGeometry.content.top + (item - 1) * fItemHeight);
    return Rect{top, fGeometry.content.left, int16_t(top + fItemHeight), fGeometry.content.right};
}

int16_t CTextPopupControlEditor::ItemAt(Point point)
{
    // An item hidden under an arrow band cannot be seen, so it is not the one under the mouse.
    const Rect shown = InsideArrowBands(fGeometry.visible, fGeometry.arrows);
    // No item is hit outside the part between the arrow bands, outside the content, or before a
    // row height is known.
    if (fItemHeight <= 0 || !PointInRect(point, shown) || !PointInRect(point, fGeometry.content))
        return 0;
    const int16_t item = int16_t((point.v - fGeometry.content.top) / fItemHeight + 1);
    // A row past the last step hits nothing.
    return item <= GetStepCount() ? item : int16_t(0);
}

void CTextPopupControlEditor::HiliteItem(int32_t step, const Rect& rect, bool on)
{
    const Rect shown = SectRects(rect, InsideArrowBands(fGeometry.visible, fGeometry.arrows));
    if (IsEmptyRect(shown))
        return;
    // Drawing is clipped to the shown part, and the clip is opened wide again at the end.
    ClipToRect(&shown);
    if (!on) {
        DrawItem(step, rect, true);
    } else {
        // Fore and back colours exchanged.
        HostFontMetrics metrics{};
        GetFontMetrics(&metrics);
        RGBColour savedFore, savedBack, fore, back;
        GetForeColour(&savedFore);
        GetBackColour(&savedBack);
        // The menu's fore colour becomes the background and its back colour becomes the text
        // colour.
        GetTextColours(&fore, &back);
        SetBackColour(&fore);
        EraseRectangle(&rect);
        SetForeColour(&back);
        const std::string fitted = FitText(ItemText(step), int16_t(rect.right - rect.left - 3));
        PenMoveTo(int16_t(rect.left + 3), int16_t(rect.top + 2 + metrics.ascent));
        DrawTextRun(fitted.data(), int16_t(fitted.size()));
        SetForeColour(&savedFore);
        SetBackColour(&savedBack);
    }
    const Rect all{-32767, -32767, 32767, 32767};
    ClipToRect(&all);
}

void CTextPopupControlEditor::DrawItemsIn(const Rect& area)
{
    const Rect clip = SectRects(area, fGeometry.visible);
    if (IsEmptyRect(clip))
        return;
    ClipToRect(&clip);
    const int32_t steps = GetStepCount();
    for (int16_t item = 1; item <= steps; ++item) {
        const Rect r = ItemRect(item);
        // Only rows meeting the clipped area are drawn, each with its 0-based step.
        if (RectsMeet(r, clip))
            DrawItem(item - 1, r, true);
    }
}

void CTextPopupControlEditor::DrawMenu()
{
    DrawItemsIn(fGeometry.visible);
    RGBColour fore, back;
    GetTextColours(&fore, &back);
    DrawArrowBands(fGeometry, back);
    const Rect all{-32767, -32767, 32767, 32767};
    ClipToRect(&all);
    const Rect& v = fGeometry.visible;
    const Rect covered{int16_t(v.top - 1), int16_t(v.left - 1), int16_t(v.bottom + 2), int16_t(v.right + 2)};
    // The port and the visible rect, grown by one pixel above and left and by two below and right,
    // go to SetCoveringPort; TrackMouse clears this when the pop-up closes.
    SetCoveringPort(GetGrafPort(), &covered);
}

// The host moves the items already drawn between the arrow bands; only what the move uncovers is drawn. The bands
// stay where they are; with the arrows redrawn, a band no longer needed (its side all shown) gives its place back
// to the items, and a band newly needed is drawn over them.
void CTextPopupControlEditor::ScrollMenu(int16_t dh, int16_t dv, bool redrawArrows)
{
    RGBColour fore, back, savedBack;
    GetTextColours(&fore, &back);
    GetBackColour(&savedBack);
    SetBackColour(&back);
    // The content has already moved by dh, dv, so shifting it back gives the layout, and the arrow
    // bands, from before this step.
    const int16_t arrowsBefore = ArrowsFor(OffsetRect(fGeometry.content, int16_t(-dh), int16_t(-dv)), fGeometry.visible);
    const Rect between = InsideArrowBands(fGeometry.visible, arrowsBefore);
    Rect uncovered{0, 0, 0, 0};
    if (!IsEmptyRect(between) && (dh != 0 || dv != 0)) {
        ClipToRect(&between);
        HostRegion* area = NewRegion();
        // The host moves the pixels between the old bands and returns the uncovered area as a
        // region, whose bounds are then drawn.
        ScrollPortRect(&between, dh, dv, area);
        GetRegionBounds(area, &uncovered);
        DisposeRegion(area);
    }
    DrawItemsIn(SectRects(uncovered, between));
    if (redrawArrows) {
        // A band shown before but no longer needed is filled with the items beneath it.
        for (int16_t flag : {kArrowTop, kArrowBottom, kArrowLeft, kArrowRight})
            if ((arrowsBefore & flag) && !(fGeometry.arrows & flag))
                DrawItemsIn(ArrowBandRect(fGeometry.visible, flag));
        ClipToRect(&fGeometry.visible);
        DrawArrowBands(fGeometry, back);
    }
    SetBackColour(&savedBack);
    const Rect all{-32767, -32767, 32767, 32767};
    ClipToRect(&all);
}

void CTextPopupControlEditor::AutoScroll(Point point)
{
    int16_t dh, dv, pause;
    // Near the edge each step waits 10 ticks, so the list can be followed; further out it runs on.
    fScrolling = AutoScrollStep(fGeometry, point, 10, 0, &dh, &dv, &pause);
    if (fScrolling) {
        // Each step scrolls with the arrow bands redrawn, then waits the pause AutoScrollStep
        // chose.
        ScrollMenu(dh, dv, true);
        PauseTicks(pause);
    }
}

void QOR_HOST_CALL CTextPopupControlEditor::MenuDefinition(int16_t message, HostMenu* menu, Rect* menuRect,
                                                            Point point, int16_t* item)
{
    auto* self = reinterpret_cast<CTextPopupControlEditor*>(GetMenuReference(menu));
    // A menu without a reference is ignored.
    if (self == nullptr)
        return;
    // Nothing may leave through the host's menu code.
    try {
        switch (message) {
        case 0:
            // Message 0 draws the whole menu.
            self->DrawMenu();
            break;
        case 1: {
            // Message 1 follows the mouse: during a scroll step no item is chosen; when the item
            // under the mouse changes, the old one is drawn plain and the new one inverted; the
            // control view gets idle time on every call.
            self->AutoScroll(point);
            const int16_t now = self->fScrolling ? int16_t(0) : self->ItemAt(point);
            if (now != self->fHilited) {
                if (self->fHilited > 0)
                    self->HiliteItem(self->fHilited - 1, self->ItemRect(self->fHilited), false);
                if (now > 0)
                    self->HiliteItem(now - 1, self->ItemRect(now), true);
                self->fHilited = now;
            }
            if (CControlView* view = self->GetControlView())
                view->Idle(0);
            *item = now;
            break;
        }
        case 2: {
            int16_t width, height;
            // Message 2 reports the menu's full size as a rect from the origin.
            self->GetMenuSize(&width, &height);
            *menuRect = Rect{0, 0, height, width};
            break;
        }
        case 3:
            // Message 3 places the menu for the item passed in and returns its visible rect.
            self->GetMenuRect(menuRect, point, *item);
            break;
        case 10:
            *item = self->ItemAt(point);
            break;
        case 11: {
            // Message 11 hilites the item the host passes and unhilites the previous one.
            const int16_t now = *item;
            if (self->fHilited > 0)
                self->HiliteItem(self->fHilited - 1, self->ItemRect(self->fHilited), false);
            if (now > 0)
                self->HiliteItem(now - 1, self->ItemRect(now), true);
            self->fHilited = now;
            break;
        }
        case 7:
            *item = 29811;
            break;
        default:
            break;
        }
    } catch (...) {
        *item = 0;
    }
}

bool CTextPopupControlEditor::TrackMouse(const EventRecord& event, bool quick)
{
    // A quick track is left to the base editor.
    if (quick)
        return CControlEditor::TrackMouse(event, quick);
    SetHighlighted(true);
    Point global = event.where;
    {
        ScopedDrawing drawing(*this, nullptr);
        // The click is converted to screen coordinates inside a ScopedDrawing scope.
        PortLocalToGlobal(&global);
    }
    Rect screen;
    // When no screen rect is found for the click, the highlight is removed before CDAEError is
    // thrown.
    if (!GetScreenRectAt(global, &screen)) {
        SetHighlighted(false);
        throw CDAEError(-7400);
    }
    // fCurrentStep marks the bold item, and the menu opens with its 1-based item at the click.
    fCurrentStep = int16_t(GetStep());
    fHilited = 0;
    InsertPopUpMenu(fMenu);
    int16_t font, size;
    // The pop-up uses the menu font and size; the previous ones are restored once it closes.
    SetMenuFont(fMenuFont, fMenuSize, &font, &size);
    const int32_t result = PopUpDefinedMenu(fMenu, global.v, global.h, int16_t(fCurrentStep + 1));
    DeletePopUpMenu(kMenuID);
    // A host leaves the chosen menu hilited; nothing of this pop-up stays on the screen.
    HiliteMenu(0);
    SetMenuFont(font, size, nullptr, nullptr);
    const int16_t chosen = int16_t(result & 0xFFFF);
    // The high 16 bits hold the menu ID and the low 16 the item; the step changes only for this
    // menu, a chosen item and one other than the current item, so picking item 4 sets step 3.
    if ((result >> 16) == kMenuID && chosen > 0 && chosen != fCurrentStep + 1)
        SetStep(chosen - 1);
    SetHighlighted(false);
    // Clears the covering port that DrawMenu set.
    SetCoveringPort(nullptr, nullptr);
    return true;
}

}  // namespace rtas::views
