/*
 * Connects the library's view classes to the host's root-view interface. MakeRoot builds a
 * CDialogView for a plug-in instance and DeleteRoot frees it. The kServices entries each forward
 * one host request for a given root, such as drawing, events, frame, port, idle, moving,
 * activation or a control lookup. InstallLibraryRootViews hands the pair and the table to the
 * framework. Control requests find their view by ID and a dynamic_cast, so an unknown ID, or a
 * view of another kind, gets a false, zero or empty answer.
 */
#include "rtas/views/RootView.h"

#include "rtas/framework/CEffectProcess.h"
#include "rtas/framework/LibraryViews.h"
#include "rtas/views/CControlView.h"
#include "rtas/views/CDialogView.h"
#include "rtas/views/CProcessControlView.h"

#include <memory>

namespace rtas::views {
namespace {

CPlugInView* MakeRoot(CProcess& instance)
{
    // A unique_ptr holds the view, so an exception from SetDialogID or FinishCreate frees it. The
    // release below passes ownership to the caller, and DeleteRoot frees it.
    auto root = std::make_unique<CDialogView>();
    // An effect instance names the dialog its window is built from.
    if (const auto* effect = dynamic_cast<const CEffectProcess*>(&instance))
        root->SetDialogID(effect->GetDialogResourceID());
    root->FinishCreate();
    return root.release();
}

void DeleteRoot(CPlugInView* root)
{
    delete root;
}

// These are the only event kinds the event entry reacts to; for any other kind *taken stays false.
constexpr uint16_t kMouseDown = 1;
constexpr uint16_t kKeyDown = 3;
constexpr uint16_t kAutoKey = 5;

// The view of the tree whose address the host's word holds, or null: the word is compared, never followed, so a
// word that is no view of this tree (stale, foreign or garbage) finds nothing.
CPlugInView* ViewOfTree(CPlugInView* view, HostWord word)
{
    if (reinterpret_cast<HostWord>(view) == word)
        return view;
    // Depth first: each child's whole subtree is searched before its next sibling.
    for (CPlugInView* child = view->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        if (CPlugInView* found = ViewOfTree(child, word))
            return found;
    return nullptr;
}

CControlView* ControlViewOf(CPlugInView* root, uint32_t controlID)
{
    return dynamic_cast<CControlView*>(root->FindViewByID(controlID));
}

// Positional aggregate initialisation, so the lambdas must stay in the order of RootViewServices'
// members.
const RootViewServices kServices = {
    [](CPlugInView* root, const Rect* rect) { root->Update(rect); },
    [](CPlugInView* root, const EventRecord* event, bool* taken) {
        *taken = false;
        // The test for a subview under the click runs before HandleMouseDown, so the answer
        // reflects the tree as the click found it.
        if (event->what == kMouseDown) {
            *taken = root->FindSubViewAt(event->where) != nullptr;
            root->HandleMouseDown(*event);
        } else if (event->what == kKeyDown || event->what == kAutoKey) {
            root->HandleKey(*event, taken);
        }
    },
    [](CPlugInView* root, Rect* rect) { root->GetFrame(rect); },
    [](CPlugInView* root, OpaqueGrafPtr port) { root->SetPort(port); },
    [](CPlugInView* root) { root->Idle(0); },
    [](CPlugInView* root, int16_t h, int16_t v) { root->MoveTo(h, v); },
    [](CPlugInView* root) { root->Activate(); },
    [](CPlugInView* root) { root->Deactivate(); },
    [](CPlugInView* root, uint32_t controlID, CProcess* instance, int32_t control) {
        auto* view = dynamic_cast<CProcessControlView*>(root->FindViewByID(controlID));
        if (view == nullptr)
            return false;
        // Attaching is followed by Invalidate so that the view is redrawn for its new control. A
        // missing view, or one that is not a CProcessControlView, gets false.
        view->AttachToControl(instance, control, true);
        view->Invalidate();
        return true;
    },
    [](CPlugInView* root, uint32_t controlID) { return root->FindViewByID(controlID) != nullptr; },
    [](CPlugInView* root, uint32_t controlID) {
        if (CPlugInView* view = root->FindViewByID(controlID))
            view->Invalidate();
    },
    [](CPlugInView* root, uint32_t controlID, bool on, int16_t colour, int16_t state) {
        if (CControlView* view = ControlViewOf(root, controlID)) {
            view->SetControlHighlightOn(on);
            view->SetControlHighlight(colour, state, "");
        }
    },
    [](CPlugInView* root, uint32_t controlID, bool* on, int32_t* colour) {
        CControlView* view = ControlViewOf(root, controlID);
        if (view == nullptr)
            return false;
        int16_t shown = 0;
        int32_t state = 0;
        std::string text;
        // Only the first value reaches the host, as the colour; state and text are read and
        // dropped.
        view->GetControlHighlight(&shown, &state, &text);
        *on = view->IsControlHighlightOn();
        *colour = shown;
        return true;
    },
    [](CPlugInView* root, HostWord host) {
        // The host names a view of the tree; the first control view at or above it answers.
        for (CPlugInView* view = ViewOfTree(root, host); view != nullptr; view = view->GetParent())
            if (auto* control = dynamic_cast<CProcessControlView*>(view))
                return control->GetIndex();
        // Zero when the word names no view of this tree or no control view lies at or above it. It
        // is spelled int32_t because every return of a lambda must deduce one type.
        return int32_t(0);
    },
};

}  // namespace

void InstallLibraryRootViews()
{
    SetRootViewMaker(&MakeRoot, &DeleteRoot);
    SetRootViewServices(&kServices);
}

}  // namespace rtas::views
