/*
 * Binds an editor to one control view and passes value, step, default and highlight calls through
 * to it, falling back to a value of its own, one step and zeroed highlight when unbound.
 * ConnectSubViews does the binding: it looks the ID up in each ancestor, nearest first, and if
 * none has it, it makes a process control view at the root. AttachEditor on the control view then
 * sets fControlView and refreshes the editor. Click wraps the tracking in a touch and release of
 * the bound process control.
 */
#include "rtas/views/CControlEditor.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CEffectProcess.h"
#include "rtas/framework/CProcess.h"
#include "rtas/views/CProcessControlView.h"
#include "rtas/views/DescriptionParser.h"
#include "rtas/views/GroupReader.h"

namespace rtas::views {
namespace {

constexpr uint16_t kOptionKey = 0x0800;
constexpr uint16_t kMouseDownEvent = 1;

// Any of these IDs leaves the editor unbound after ConnectSubViews, so it works on fOwnValue
// alone.
bool MeansNoControl(uint32_t id)
{
    return id == kNoViewID || id == 0x4E6F4944 /* 'NoID' */ || id == 0x4E6F4964 /* 'NoId' */;
}

}  // namespace

CControlEditor::~CControlEditor()
{
    if (fControlView != nullptr)
        fControlView->DetachEditor(this);
}

void CControlEditor::ReadDescription(DescriptionParser& parser)
{
    CCustomView::ReadDescription(parser);
    ReadControlGroup(parser);
}

void CControlEditor::ReadControlGroup(DescriptionParser& parser)
{
    GroupReader group(parser.NextGroup());
    // Only the ID is kept here; the view it names is looked up later, in ConnectSubViews, once the
    // tree exists.
    fControlViewID = uint32_t(group.Take(kNodeFourCC).value);
    group.Finish();
}

void CControlEditor::SetControlView(CControlView* view)
{
    // Null is always accepted and so is the same view again; a refused call leaves the old binding
    // untouched, which AttachEditor relies on before it changes any link.
    if (view != nullptr && fControlView != nullptr && fControlView != view)
        throw CDAEError(-7400);
    fControlView = view;
}

void CControlEditor::ConnectSubViews()
{
    CCustomView::ConnectSubViews();
    // An editor that is already bound is not bound again when the tree is reconnected.
    if (fControlView != nullptr || MeansNoControl(fControlViewID))
        return;
    CPlugInView* found = nullptr;
    // Stops at the first ancestor whose subtree holds the ID, so a nearer match wins over one
    // higher up.
    for (CPlugInView* v = GetParent(); v != nullptr && found == nullptr; v = v->GetParent())
        found = v->FindViewByID(fControlViewID);
    CControlView* view = nullptr;
    if (found != nullptr) {
        // A view with that ID that is not a control view casts to null and leaves the editor
        // unbound.
        view = dynamic_cast<CControlView*>(found);
    } else {
        CPlugInView* root = GetRoot();
        // With no tree to put a made control in (the editor is its own root, or the root has no
        // children), the editor stays unbound.
        if (root == this || root->GetFirstChild() == nullptr)
            return;
        auto* made = new CProcessControlView;
        made->SetViewID(fControlViewID);
        root->InsertSubView(made, true);
        // FinishCreate runs only after the view is in the tree.
        made->FinishCreate();
        view = made;
    }
    if (view != nullptr)
        view->AttachEditor(this);
}

void CControlEditor::DisconnectSubViews()
{
    // Leaves the control's editor list before the base class disconnects the children.
    if (fControlView != nullptr)
        fControlView->DetachEditor(this);
    CCustomView::DisconnectSubViews();
}

void CControlEditor::IdleControlViewWhileDown()
{
    while (MouseStillDown()) {
        Point mouse;
        GetMousePoint(&mouse);
        if (fControlView != nullptr)
            fControlView->Idle(0);
        else
            IdleGroupWithLockReleased();
    }
}

void CControlEditor::IdleEditorWhileDown(CEffectProcess* instance)
{
    while (MouseStillDown()) {
        Point mouse;
        GetMousePoint(&mouse);
        Idle(0);
        if (instance != nullptr)
            instance->HandleIdleEvent();
    }
}

void CControlEditor::Click(const EventRecord& event)
{
    // A press on a bound control is a gesture the host sees from touch to release. The release follows the touch
    // whatever the tracking does: a tracking that throws (a pop-up with no screen under the click, a full drawing
    // stack) would otherwise leave the host's touch open, and the instance's touch count above 0 would keep every
    // later click on that control from sending a touch at all.
    auto* bound = dynamic_cast<CProcessControlView*>(fControlView);
    CEffectProcess* instance = bound != nullptr ? bound->GetInstance() : nullptr;
    // Only a mouse-down on an editor bound to a process instance opens a touch; key events never
    // do.
    const bool touched = instance != nullptr && event.what == kMouseDownEvent;
    if (touched)
        bound->TouchControl();
    try {
        // An option-click sets the default value instead of tracking, then only idles until the
        // button is released.
        if (event.modifiers & kOptionKey) {
            SetValue(GetDefaultValue());
            IdleControlViewWhileDown();
        } else {
            CCustomView::Click(event);
            IdleEditorWhileDown(instance);
        }
    } catch (...) {
        if (touched)
            bound->ReleaseControl();
        throw;
    }
    if (touched)
        bound->ReleaseControl();
}

bool CControlEditor::IsControlHighlightOn()
{
    return fControlView != nullptr && fControlView->IsControlHighlightOn();
}

void CControlEditor::GetControlHighlight(int16_t* colour, int32_t* state, std::string* text)
{
    if (fControlView != nullptr) {
        fControlView->GetControlHighlight(colour, state, text);
        return;
    }
    *colour = 0;
    *state = 0;
    text->clear();
}

void CControlEditor::GetControlIndex(int32_t* index)
{
    *index = 0;
    // The index stays 0 unless the bound view is a process control.
    if (fControlView != nullptr && fControlView->IsProcessControl())
        fControlView->GetControlIndex(index);
}

int32_t CControlEditor::GetDefaultValue()
{
    return fControlView != nullptr ? fControlView->GetDefaultValue() : 0;
}

void CControlEditor::SetValue(int32_t value)
{
    if (fControlView != nullptr) {
        fControlView->SetValue(value);
        // UpdateEditors refreshes every editor attached to the control, this one included, so
        // sibling editors follow the change.
        fControlView->UpdateEditors();
    } else {
        // Unbound, the value lives in fOwnValue and only this editor is refreshed.
        fOwnValue = value;
        UpdateFromControl();
    }
}

int32_t CControlEditor::GetValue()
{
    return fControlView != nullptr ? fControlView->GetValue() : fOwnValue;
}

int32_t CControlEditor::GetStepCount()
{
    // Unbound, the editor counts one step, reports step 0 and ignores SetStep.
    return fControlView != nullptr ? fControlView->GetStepCount() : 1;
}

int32_t CControlEditor::GetStep()
{
    return fControlView != nullptr ? fControlView->GetStep() : 0;
}

void CControlEditor::SetStep(int32_t step)
{
    if (fControlView != nullptr)
        SetValue(fControlView->StepToValue(step));
}

void CControlEditor::GetValuePoint(Point* point)
{
    // The frame's centre; with Rect{10, 10, 50, 90} (top, left, bottom, right) this gives v 30, h
    // 50.
    const Rect& f = Frame();
    *point = Point{int16_t((f.top + f.bottom) / 2), int16_t((f.left + f.right) / 2)};
}

}  // namespace rtas::views
