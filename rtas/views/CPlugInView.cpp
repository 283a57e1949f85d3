/*
 * Base of a tree of views linked by parent, first-child and next-sibling pointers; each view owns
 * and deletes its children. Drawing runs between BeginDrawing and EndDrawing, which push and pop
 * up to four saved port states per view. Views hidden by a covering port are clipped, and their
 * covered rectangles are queued in the shared layer state. Those queued redraws are replayed when
 * the covering port is cleared. A view's fFocus field records the view that receives its HandleKey
 * calls and is set by HandleMouseDown.
 */
#include "rtas/views/CPlugInView.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CProcessGroupInterface.h"
#include "rtas/framework/ModuleState.h"
#include "rtas/framework/ResultCodes.h"
#include "rtas/views/ViewLayerState.h"

namespace rtas::views {
namespace {

constexpr int32_t kBrokenInvariant = -7400;
constexpr uint32_t kLibraryClick = 0x12345678;
constexpr uint16_t kShiftKey = 0x0200;

// Converts a point between local and global coordinates of whatever port is current at the call.
Point globalOf(Point p)
{
    PortLocalToGlobal(&p);
    return p;
}

Point localOf(Point p)
{
    PortGlobalToLocal(&p);
    return p;
}

}  // namespace

// Runs on each pass of the mouse loops and after each Idle call, and does nothing when the module
// has no group.
void IdleGroupWithLockReleased()
{
    if (CProcessGroupInterface* group = GetModuleGroup())
        group->IdleWithLockReleased();
}

CPlugInView::CPlugInView() = default;

CPlugInView::~CPlugInView()
{
    // Each child is unlinked before it is deleted, so fFirstChild advances to the next one.
    while (CPlugInView* child = fFirstChild) {
        RemoveSubView(child);
        delete child;
    }
    // Regions saved by BeginDrawing calls still open are disposed, and queued redraws naming this
    // view are dropped so SetCoveringPort never updates a deleted view.
    for (int16_t i = fDepth; i > 0; --i)
        DisposeRegion(fStates[i - 1].clip);
    ForgetPendingRedraws(this);
}

void CPlugInView::FinishCreate()
{
    BuildSubViews();
}

CPlugInView* CPlugInView::GetRoot()
{
    CPlugInView* view = this;
    while (view->fParent != nullptr)
        view = view->fParent;
    return view;
}

void CPlugInView::InsertSubView(CPlugInView* view, bool nest)
{
    if (view == nullptr)
        return;
    // With nest, the view goes into the first child whose frame encloses it, recursively.
    // Otherwise it is appended last, so it draws above its siblings, while hit testing favours
    // earlier ones.
    if (nest)
        for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
            if (RectEncloses(child->fFrame, view->fFrame)) {
                child->InsertSubView(view, true);
                return;
            }
    view->fNextSibling = nullptr;
    if (fFirstChild != nullptr) {
        fFirstChild->AppendSibling(view);
    } else {
        fFirstChild = view;
        view->SetParent(this);
    }
}

void CPlugInView::AppendSibling(CPlugInView* view)
{
    // Called on the first child, so the new view's parent becomes the view that is inserting it.
    view->SetParent(fParent);
    CPlugInView* last = this;
    while (last->fNextSibling != nullptr)
        last = last->fNextSibling;
    last->fNextSibling = view;
    view->fNextSibling = nullptr;
}

void CPlugInView::RemoveSubView(CPlugInView* view)
{
    if (view == nullptr)
        return;
    if (fFirstChild == view) {
        fFirstChild = view->fNextSibling;
    } else {
        for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
            if (child->fNextSibling == view) {
                child->fNextSibling = view->fNextSibling;
                break;
            }
    }
    // A focus kept anywhere above must not outlive the removed view's place in the tree.
    for (CPlugInView* holder = this; holder != nullptr; holder = holder->fParent)
        for (CPlugInView* f = holder->fFocus; f != nullptr; f = f->fParent)
            if (f == view) {
                holder->fFocus = nullptr;
                break;
            }
    view->fParent = nullptr;
    view->fNextSibling = nullptr;
}

void CPlugInView::GetVisibleRect(Rect* rect) const
{
    // The result is the frame cut by the limit rectangle and by each ancestor's visible rectangle
    // in turn.
    Rect r = SectRects(fLimitRect, fFrame);
    if (fParent != nullptr) {
        Rect outer;
        fParent->GetVisibleRect(&outer);
        r = SectRects(r, outer);
    }
    *rect = r;
}

CPlugInView* CPlugInView::FindSubViewAt(Point point)
{
    // The search descends into the first child containing the point; a point in no child returns
    // this view, even when it is disabled, and HandleMouseDown filters those.
    if (!PointInRect(point, fFrame))
        return nullptr;
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
        if (PointInRect(point, child->fFrame))
            return child->FindSubViewAt(point);
    return this;
}

CPlugInView* CPlugInView::FindViewByID(uint32_t code)
{
    // Direct children are checked before any descent, so a shallow match wins over a deeper one
    // found in an earlier child.
    if (code == kNoViewID)
        return nullptr;
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
        if (child->fViewID == code)
            return child;
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
        if (CPlugInView* found = child->FindViewByID(code))
            return found;
    return nullptr;
}

void CPlugInView::Deactivate()
{
    fActive = false;
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
        child->Deactivate();
}

void CPlugInView::Activate()
{
    fActive = true;
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
        child->Activate();
}

void CPlugInView::SetPort(OpaqueGrafPtr port)
{
    fPort = port;
    if (port != nullptr) {
        GetPortOrigin(port, &fPortOrigin);
    } else if (fFocus != nullptr) {
        CPlugInView* focus = fFocus;
        if (focus != this)
            focus->SetPort(nullptr);
        focus->EndEditing(false);
        fFocus = nullptr;
    }
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
        child->SetPort(port);
}

void CPlugInView::Show()
{
    // Hidden views are parked 16384 to the right, so a left edge above 8191 counts as hidden. Show
    // and Hide do nothing when the view is already in that state, and invalidating on both sides
    // of the move marks the old and the new area.
    if (fFrame.left > 8191) {
        Invalidate();
        MoveBy(-16384, 0);
        Invalidate();
    }
}

void CPlugInView::Hide()
{
    if (fFrame.left < 8192) {
        Invalidate();
        MoveBy(16384, 0);
        Invalidate();
    }
}

void CPlugInView::MoveBy(int16_t dh, int16_t dv)
{
    fFrame = OffsetRect(fFrame, dh, dv);
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
        child->MoveBy(dh, dv);
}

void CPlugInView::MoveTo(int16_t h, int16_t v)
{
    // The offsets wrap to 16 bits.
    const int16_t dh = int16_t(h - fFrame.left), dv = int16_t(v - fFrame.top);
    if (dh == 0 && dv == 0)
        return;
    Invalidate();
    MoveBy(dh, dv);
    Invalidate();
}

void CPlugInView::Invalidate()
{
    if (fPort == nullptr)
        return;
    ScopedDrawing drawing(*this, nullptr);
    InvalPortRect(fPort, &fFrame);
}

void CPlugInView::MoveByAndRedraw(int16_t dh, int16_t dv)
{
    // Without a port the view only moves, with no redraw.
    if (fPort == nullptr) {
        MoveBy(dh, dv);
        return;
    }
    if (dh == 0 && dv == 0)
        return;
    ScopedDrawing drawing(*this, nullptr);
    const Rect old = fFrame;
    MoveBy(dh, dv);
    const Rect now = fFrame;
    // When old and new frames overlap, up to two strips of the old frame are left uncovered. For
    // example, old {top 0, left 0, bottom 10, right 10} moved by dh 4 and dv 2 becomes
    // {2,4,12,14}. The first strip is {0,0,2,10}, and the second is {0,0,10,4} trimmed to
    // {2,0,10,4} so the strips do not overlap. With no overlap the first strip is the whole old
    // frame.
    Rect first = old, second{0, 0, 0, 0};
    if (RectsMeet(old, now)) {
        second = old;
        if (dv < 0)
            first.top = now.bottom;
        else
            first.bottom = now.top;
        if (dh < 0)
            second.left = now.right;
        else
            second.right = now.left;
        if (dh != 0 && dv != 0) {
            if (dv < 0)
                second.bottom = now.bottom;
            else
                second.top = now.top;
        }
    }
    // The new frame is drawn first, then the root redraws the uncovered strips.
    Update(&now);
    CPlugInView* root = GetRoot();
    if (!IsEmptyRect(first))
        root->Update(&first);
    if (!IsEmptyRect(second))
        root->Update(&second);
}

void CPlugInView::BeginDrawing(const Rect* clip)
{
    // At most four nested drawing states fit per view.
    if (fDepth >= 4)
        throw CDAEError(kBrokenInvariant);
    // The caller's port, origin and clip are pushed here and EndDrawing restores them in reverse
    // order; the origin is then set to the one recorded by SetPort.
    DrawingState& state = fStates[fDepth];
    state.port = GetGrafPort();
    SetGrafPort(fPort);
    GetPortOrigin(fPort, &state.origin);
    state.clip = NewRegion();
    GetClipRegion(state.clip);
    ++fDepth;
    SetPenMode(8);
    SetTextMode(8);
    SetPortOrigin(fPortOrigin.h, fPortOrigin.v);

    Rect r;
    GetVisibleRect(&r);
    if (clip != nullptr)
        r = SectRects(r, *clip);
    ViewLayerState& shared = LayerState();
    // The covering rectangle is kept in global coordinates, so it is mapped into this port. The
    // covered part is cut out of the clip and queued for a later redraw, merged into this view's
    // existing entry if there is one. ClipToRect is skipped in that case.
    if (shared.coveringPort != nullptr && shared.coveringPort != fPort) {
        const Point topLeft = localOf(Point{shared.coveringRect.top, shared.coveringRect.left});
        const Point bottomRight = localOf(Point{shared.coveringRect.bottom, shared.coveringRect.right});
        const Rect cover{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
        const Rect held = SectRects(r, cover);
        if (!IsEmptyRect(held)) {
            HostRegion* whole = NewRegion();
            HostRegion* cut = NewRegion();
            RectRegion(whole, &r);
            RectRegion(cut, &cover);
            DiffRegion(whole, cut, whole);
            SetClipRegion(whole);
            DisposeRegion(whole);
            DisposeRegion(cut);
            for (int32_t i = 0; i < shared.pendingCount; ++i)
                if (shared.pending[i].view == this) {
                    shared.pending[i].rect = UnionRects(shared.pending[i].rect, held);
                    return;
                }
            // With the queue full, the state just pushed is popped before throwing, so the depth
            // stays balanced.
            if (shared.pendingCount >= kMaxPendingRedraws) {
                EndDrawing();
                throw CDAEError(kBrokenInvariant);
            }
            shared.pending[shared.pendingCount++] = PendingRedraw{this, held};
            return;
        }
    }
    ClipToRect(&r);
}

void CPlugInView::EndDrawing()
{
    // An EndDrawing without a matching BeginDrawing throws instead of reading below the stack.
    if (fDepth <= 0)
        throw CDAEError(kBrokenInvariant);
    DrawingState& state = fStates[--fDepth];
    SetPortOrigin(state.origin.h, state.origin.v);
    SetClipRegion(state.clip);
    DisposeRegion(state.clip);
    state.clip = nullptr;
    SetGrafPort(state.port);
}

void SetCoveringPort(OpaqueGrafPtr port, const Rect* rect)
{
    ViewLayerState& shared = LayerState();
    shared.coveringPort = port;
    // The rectangle is converted to global coordinates through the covering port; a port given
    // without a rectangle keeps the old one.
    if (port != nullptr && rect != nullptr) {
        const OpaqueGrafPtr previous = GetGrafPort();
        SetGrafPort(port);
        const Point topLeft = globalOf(Point{rect->top, rect->left});
        const Point bottomRight = globalOf(Point{rect->bottom, rect->right});
        SetGrafPort(previous);
        shared.coveringRect = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    }
    // Clearing the covering port replays the queue newest first, updating each view over its
    // merged rectangle.
    if (port == nullptr)
        while (shared.pendingCount > 0) {
            const PendingRedraw entry = shared.pending[--shared.pendingCount];
            entry.view->Update(&entry.rect);
        }
}

void CPlugInView::Update(const Rect* rect)
{
    if (fPort == nullptr)
        return;
    Rect r;
    GetVisibleRect(&r);
    // Drawing is limited to the part of rect that is visible, and an empty result draws nothing.
    if (rect != nullptr)
        r = SectRects(r, *rect);
    if (IsEmptyRect(r))
        return;
    ScopedDrawing drawing(*this, &r);
    Draw(r);
}

void CPlugInView::Draw(const Rect& rect)
{
    // Content is drawn first, then each child gets only the part of rect that its frame covers.
    DrawContent(rect);
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling) {
        const Rect part = SectRects(child->fFrame, rect);
        if (!IsEmptyRect(part))
            child->Draw(part);
    }
}

void CPlugInView::Idle(int32_t argument)
{
    // Children idle before the group, so the group idles once for each view in the tree.
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
        child->Idle(argument);
    IdleGroupWithLockReleased();
}

void CPlugInView::SetHighlighted(bool on)
{
    // Redraws only when the state actually changes.
    if (fHighlighted == on)
        return;
    fHighlighted = on;
    Update(nullptr);
}

void CPlugInView::GetForeColor(RGBColour* colour)
{
    *colour = fHighlighted ? RGBColour{0x0000, 0x6666, 0xFFFF} : fForeColour;
}

void CPlugInView::GetBackColor(RGBColour* colour)
{
    // Back colour and pattern are asked of the root, so only the root's own values take effect in
    // this class.
    if (fParent != nullptr)
        fParent->GetBackColor(colour);
    else
        *colour = fBackColour;
}

HostPattern* CPlugInView::GetBackPattern()
{
    return fParent != nullptr ? fParent->GetBackPattern() : nullptr;
}

void CPlugInView::BeginBackground()
{
    ViewLayerState& shared = LayerState();
    // When a pattern exists, the host's current one is saved in the shared layer state for
    // EndBackground to restore. With no pattern, nothing is saved, so EndBackground leaves the
    // cleared pattern in place.
    if (HostPattern* pattern = GetBackPattern()) {
        shared.savedBackPattern = ::GetBackPattern();
        shared.backPatternSaved = true;
        SetBackPattern(pattern);
    } else {
        SetBackPattern(nullptr);
    }
}

void CPlugInView::EndBackground()
{
    ViewLayerState& shared = LayerState();
    if (shared.backPatternSaved) {
        SetBackPattern(shared.savedBackPattern);
        shared.savedBackPattern = nullptr;
        shared.backPatternSaved = false;
    }
}

bool CPlugInView::IsControlHighlightOn()
{
    // Both highlight queries defer to the root, which here reports off, with zero values and empty
    // text.
    return fParent != nullptr && fParent->IsControlHighlightOn();
}

void CPlugInView::GetControlHighlight(int16_t* colour, int32_t* state, std::string* text)
{
    if (fParent != nullptr) {
        fParent->GetControlHighlight(colour, state, text);
        return;
    }
    *colour = 0;
    *state = 0;
    text->clear();
}

HostPattern* CPlugInView::LoadPattern(int16_t id)
{
    return LoadPatternResource(id);
}

CPlugInView* CPlugInView::BuildSubViews()
{
    // A nested view returns its parent and leaves connecting to the root; only a parentless view
    // connects the whole tree and returns null.
    if (fParent != nullptr)
        return fParent;
    ConnectSubViews();
    return nullptr;
}

void CPlugInView::ConnectSubViews()
{
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
        child->ConnectSubViews();
}

void CPlugInView::DisconnectSubViews()
{
    for (CPlugInView* child = fFirstChild; child != nullptr; child = child->fNextSibling)
        child->DisconnectSubViews();
}

void CPlugInView::DrawBackground(const Rect& rect)
{
    // Only the root erases, within its frame, restoring the host's back colour afterwards.
    if (fParent != nullptr)
        return;
    RGBColour saved, back;
    ::GetBackColour(&saved);
    GetBackColor(&back);
    SetBackColour(&back);
    BeginBackground();
    const Rect r = SectRects(fFrame, rect);
    EraseRectangle(&r);
    EndBackground();
    SetBackColour(&saved);
}

int32_t CPlugInView::HandleMouseDown(const EventRecord& event)
{
    ScopedDrawing drawing(*this, nullptr);
    // The target is the deepest view under the point, raised to its nearest enabled ancestor. A
    // different previous focus is cleared and then ends editing without committing, and the target
    // takes focus only if it wants focus while this view is active. The result is 0 in every case.
    CPlugInView* target = FindSubViewAt(event.where);
    while (target != nullptr && !target->IsEnabled())
        target = target->fParent;
    if (fFocus != nullptr && fFocus != target) {
        CPlugInView* focus = fFocus;
        fFocus = nullptr;
        focus->EndEditing(false);
    }
    if (target != nullptr) {
        if (target->WantsFocus() && fActive)
            fFocus = target;
        target->Click(event);
    }
    return 0;
}

void CPlugInView::Click(const EventRecord& event)
{
    // A draggable view is dragged by its parent with its highlight on throughout; other views
    // track the mouse only when enabled, in quick mode when the event carries the library click
    // code.
    if (fDraggable) {
        SetHighlighted(true);
        if (fParent != nullptr)
            fParent->DragSubView(event, this);
        SetHighlighted(false);
    } else if (IsEnabled()) {
        TrackMouse(event, event.message == kLibraryClick);
    }
}

bool CPlugInView::TrackMouse(const EventRecord& event, bool quick)
{
    // In quick mode, or once the button is already up, the result is just whether the button is
    // down. Otherwise the highlight follows the mouse in and out of the frame, and the result is
    // whether it was released inside.
    const bool down = MouseStillDown() != 0;
    if (!down || quick)
        return down;
    bool inside = PointInRect(event.where, fFrame);
    SetHighlighted(inside);
    while (MouseStillDown()) {
        Point mouse;
        GetMousePoint(&mouse);
        const bool now = PointInRect(mouse, fFrame);
        if (now != inside) {
            inside = now;
            SetHighlighted(inside);
        }
        IdleGroupWithLockReleased();
    }
    SetHighlighted(false);
    return inside;
}

void CPlugInView::DragSubView(const EventRecord& event, CPlugInView* view)
{
    // The allowed range keeps the view inside the parent inset by 1. For a parent {0,0,100,100}, a
    // view {10,10,30,30} and a click at (15,15), the mouse is held to 6..84 on each axis, which
    // keeps the view's top between 1 and 79.
    const Rect bounds = InsetRect(fFrame, 1, 1);
    const Rect& v = view->fFrame;
    const Rect allowed{int16_t(event.where.v + bounds.top - v.top), int16_t(event.where.h + bounds.left - v.left),
                       int16_t(event.where.v + bounds.bottom - v.bottom),
                       int16_t(event.where.h + bounds.right - v.right)};
    view->fDragging = true;
    Point last = event.where;
    while (MouseStillDown()) {
        Point mouse;
        GetMousePoint(&mouse);
        if (mouse.v < allowed.top)
            mouse.v = allowed.top;
        else if (mouse.v >= allowed.bottom)
            mouse.v = allowed.bottom;
        if (mouse.h < allowed.left)
            mouse.h = allowed.left;
        else if (mouse.h >= allowed.right)
            mouse.h = allowed.right;
        // The view moves only by the change since the last position, and the parent is told after
        // each step.
        if (mouse.h != last.h || mouse.v != last.v) {
            view->MoveByAndRedraw(int16_t(mouse.h - last.h), int16_t(mouse.v - last.v));
            SubViewMoved(view);
            last = mouse;
        }
        IdleGroupWithLockReleased();
    }
    view->fDragging = false;
}

void CPlugInView::HandleKey(const EventRecord& event, bool* handled)
{
    ScopedDrawing drawing(*this, nullptr);
    *handled = false;
    CPlugInView* focus = fFocus;
    if (focus == nullptr)
        return;
    // Only the low byte of the message is used as the key code.
    const char code = char(event.message & 0xFF);
    switch (code) {
    // Code 3 commits the edit and restarts editing in the same view, which keeps the focus.
    case 3:
        focus->EndEditing(true);
        focus->BeginEditing();
        *handled = true;
        return;
    // Code 9 commits the edit, then moves the focus among the focused view's siblings that want
    // focus, wrapping around the sibling list.
    case 9: {
        focus->EndEditing(true);
        *handled = true;
        CPlugInView* parent = focus->fParent;
        CPlugInView* found = nullptr;
        if (parent != nullptr) {
            CPlugInView* before = nullptr;
            CPlugInView* firstAfter = nullptr;
            CPlugInView* lastAfter = nullptr;
            CPlugInView* firstBefore = nullptr;
            bool after = false;
            for (CPlugInView* v = parent->fFirstChild; v != nullptr; v = v->fNextSibling) {
                if (v == focus) {
                    after = true;
                    continue;
                }
                if (!v->WantsFocus())
                    continue;
                if (after) {
                    if (firstAfter == nullptr)
                        firstAfter = v;
                    lastAfter = v;
                } else {
                    if (firstBefore == nullptr)
                        firstBefore = v;
                    before = v;
                }
            }
            if (event.modifiers & kShiftKey) {
                // Backwards the current view is never a candidate: alone, it loses the focus.
                found = before != nullptr ? before : lastAfter;
            } else {
                // Forwards the wrap runs from the first child up to and including the current view, so a view
                // alone keeps the focus and begins editing again.
                found = firstAfter != nullptr ? firstAfter : firstBefore;
                if (found == nullptr && focus->WantsFocus())
                    found = focus;
            }
        }
        fFocus = found;
        if (found != nullptr)
            found->BeginEditing();
        return;
    }
    // Code 13 commits the edit and code 27 discards it, and both drop the focus. Any other code
    // goes to the focused view, which decides whether it was handled.
    case 13:
        focus->EndEditing(true);
        fFocus = nullptr;
        *handled = true;
        return;
    case 27:
        focus->EndEditing(false);
        fFocus = nullptr;
        *handled = true;
        return;
    default:
        focus->HandleKeyDown(code, handled);
        return;
    }
}

}  // namespace rtas::views
