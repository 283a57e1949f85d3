/*
 * A control editor whose pop-up is a whole dialog of control editors rather than a list of steps.
 * ReadDescription must run first, since BuildSubViews builds the dialog from the stored dialog ID
 * and finds the listed editors in it by their IDs. The editors are attached to this editor's
 * control view only while TrackMouse holds the pop-up open. The host draws, sizes, places and
 * tracks the pop-up through MenuDefinition, which finds this editor again from the menu's
 * reference. fGeometry, set by GetMenuRect and moved by AutoScroll, is the one placement that
 * ScrollMenu and DrawPopup draw from.
 */
#include "rtas/views/CViewPopupControlEditor.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/views/CControlView.h"
#include "rtas/views/CDialogView.h"
#include "rtas/views/DescriptionParser.h"
#include "rtas/views/GroupReader.h"

namespace rtas::views {
namespace {

constexpr uint32_t kLibraryClick = 0x12345678;
constexpr uint16_t kMouseDown = 1;

}  // namespace

CViewPopupControlEditor::~CViewPopupControlEditor()
{
    // Detached while the dialog still exists, because the editors are found inside the dialog that
    // is deleted next.
    AttachEditors(false);
    delete fDialog;
    DisposeDefinedMenu(fMenu);
    DisposeRegion(fRegion);
}

void CViewPopupControlEditor::ReadDescription(DescriptionParser& parser)
{
    CControlEditor::ReadDescription(parser);
    GroupReader group(parser.NextGroup());
    // One group: the dialog's ID, then up to kEditors editor IDs; slots past the last ID given
    // keep their earlier value.
    fDialogID = int16_t(group.Take(kNodeInteger).value);
    for (int i = 0; i < kEditors && !group.AtEnd(); ++i)
        fEditorIDs[i] = uint32_t(group.Take(kNodeFourCC).value);
    group.Finish();
}

CPlugInView* CViewPopupControlEditor::BuildSubViews()
{
    if (fDialog == nullptr) {
        auto* dialog = new CDialogView;
        dialog->SetDialogID(fDialogID);
        try {
            dialog->FinishCreate();
        } catch (...) {
            // The dialog is deleted on failure and fDialog stays null, so a later call builds it
            // again from the start.
            delete dialog;
            throw;
        }
        fDialog = dialog;
        for (int i = 0; i < kEditors; ++i) {
            fEditors[i] = dynamic_cast<CControlEditor*>(fDialog->FindViewByID(fEditorIDs[i]));
            // Kept detached so that they follow the control only while the pop-up is shown.
            if (fEditors[i] != nullptr && fEditors[i]->GetControlView() != nullptr)
                fEditors[i]->GetControlView()->DetachEditor(fEditors[i]);
        }
    }
    if (fRegion == nullptr)
        fRegion = NewRegion();
    if (fMenu == nullptr)
        fMenu = NewDefinedMenu(kMenuID, &MenuDefinition, reinterpret_cast<HostWord>(this));
    return CControlEditor::BuildSubViews();
}

void CViewPopupControlEditor::AttachEditors(bool attach)
{
    CControlView* view = GetControlView();
    for (CControlEditor* editor : fEditors) {
        if (editor == nullptr)
            continue;
        if (attach && view != nullptr)
            view->AttachEditor(editor);
        else if (!attach && editor->GetControlView() != nullptr)
            editor->GetControlView()->DetachEditor(editor);
    }
}

void CViewPopupControlEditor::GetPopupSize(int16_t* width, int16_t* height)
{
    // With no dialog the pop-up has zero size.
    const Rect f = fDialog != nullptr ? fDialog->Frame() : Rect{0, 0, 0, 0};
    *width = int16_t(f.right - f.left);
    *height = int16_t(f.bottom - f.top);
}

void CViewPopupControlEditor::GetMenuRect(Rect* rect, Point point, int16_t)
{
    int16_t width, height;
    GetPopupSize(&width, &height);
    Rect wanted{point.v, point.h, int16_t(point.v + height), int16_t(point.h + width)};
    // The first editor's value point lies under the click.
    if (fEditors[0] != nullptr && fDialog != nullptr) {
        Point value;
        fEditors[0]->GetValuePoint(&value);
        const Rect& f = fDialog->Frame();
        // Shifts the pop-up so that the first editor's value point lands on the click. For
        // example, a click at v 100, h 200, with a frame at top 20, left 10 and a value point at v
        // 30, h 50, gives top 90 and left 160. PlacePopup may still slide the result to keep it on
        // screen.
        wanted = OffsetRect(wanted, -(value.h - f.left), -(value.v - f.top));
    }
    fGeometry = PlacePopup(wanted, point);
    *rect = fGeometry.visible;
}

void CViewPopupControlEditor::ScrollMenu(int16_t, int16_t)
{
    // The deltas are not used because AutoScrollStep has already moved fGeometry.content; the
    // dialog only follows it.
    if (fDialog != nullptr)
        fDialog->MoveTo(fGeometry.content.left, fGeometry.content.top);
    DrawPopup();
}

void CViewPopupControlEditor::AutoScroll(Point point)
{
    int16_t dh, dv, pause;
    // Every step of a dialog pop-up waits 4 ticks.
    if (AutoScrollStep(fGeometry, point, 4, 4, &dh, &dv, &pause)) {
        ScrollMenu(dh, dv);
        PauseTicks(pause);
    }
}

void CViewPopupControlEditor::DrawPopup()
{
    if (fDialog == nullptr)
        return;
    // A dialog without a port is being drawn for the first time in this pop-up. TrackMouse clears
    // the port afterwards, so each pop-up is positioned again.
    if (fDialog->GetPort() == nullptr) {
        fDialog->MoveTo(fGeometry.content.left, fGeometry.content.top);
        fDialog->SetLimitRect(fGeometry.visible);
        fDialog->SetPort(GetGrafPort());
    }
    const Rect& v = fGeometry.visible;
    // The covered area reaches 1 pixel above and left of the visible area and 2 pixels below and
    // right of it.
    const Rect covered{int16_t(v.top - 1), int16_t(v.left - 1), int16_t(v.bottom + 2), int16_t(v.right + 2)};
    SetCoveringPort(GetGrafPort(), &covered);
    const RGBColour black{0, 0, 0};
    SetForeColour(&black);
    fDialog->Update(nullptr);
    // Drawn after the dialog so that the arrow bands lie over it.
    DrawArrowBands(fGeometry, RGBColour{0xF5F5, 0xF7F7, 0xFBFB});
}

void QOR_HOST_CALL CViewPopupControlEditor::MenuDefinition(int16_t message, HostMenu* menu, Rect* menuRect,
                                                            Point point, int16_t* item)
{
    // A menu that has no reference gets no answer.
    auto* self = reinterpret_cast<CViewPopupControlEditor*>(GetMenuReference(menu));
    if (self == nullptr)
        return;
    // Nothing may leave through the host's menu code.
    try {
        switch (message) {
        // Message 0 draws the pop-up, 1 tracks the mouse, 2 gives the size and 3 places the
        // pop-up; other messages are ignored.
        case 0:
            self->DrawPopup();
            break;
        case 1: {
            self->AutoScroll(point);
            if (self->fDialog != nullptr && PointInRect(point, self->fGeometry.visible)) {
                // A press inside the visible area is passed to the dialog as a mouse-down, so its
                // editors handle the click.
                const EventRecord press{kMouseDown, kLibraryClick, TickCount(), point, 128};
                self->fDialog->Activate();
                self->fDialog->HandleMouseDown(press);
            }
            *item = 0;  // the menu never selects an item
            if (CControlView* view = self->GetControlView())
                view->Idle(0);
            break;
        }
        case 2: {
            int16_t width, height;
            self->GetPopupSize(&width, &height);
            *menuRect = Rect{0, 0, height, width};
            break;
        }
        case 3:
            self->GetMenuRect(menuRect, point, *item);
            break;
        default:
            break;
        }
    } catch (...) {
        *item = 0;
    }
}

bool CViewPopupControlEditor::TrackMouse(const EventRecord& event, bool quick)
{
    // A quick click, or a popup with no dialog yet, gets the base editor's handling.
    if (quick || fDialog == nullptr)
        return CControlEditor::TrackMouse(event, quick);
    Point global = event.where;
    {
        ScopedDrawing drawing(*this, nullptr);
        PortLocalToGlobal(&global);
    }
    Rect screen;
    if (!GetScreenRectAt(global, &screen))
        throw CDAEError(-7400);
    fClick = global;
    AttachEditors(true);
    InsertPopUpMenu(fMenu);
    int16_t font, size;
    // The host's menu font is swapped for this editor's font and size, and the old pair is
    // restored after the pop-up closes.
    SetMenuFont(fMenuFont, fMenuSize, &font, &size);
    PopUpDefinedMenu(fMenu, global.v, global.h, 1);
    DeletePopUpMenu(kMenuID);
    SetMenuFont(font, size, nullptr, nullptr);
    AttachEditors(false);
    HiliteMenu(0);
    // Clearing the port makes the next DrawPopup place the dialog again.
    fDialog->SetPort(nullptr);
    SetCoveringPort(nullptr, nullptr);
    return true;
}

}  // namespace rtas::views
