/*
 * Builds a view's children from an item-list resource. ReadDescription records the list ID and two
 * optional scroll-control IDs. BuildSubViews loads and parses the list, and BuildItem makes one
 * view per item and nests it by frame. Each child is then shifted by this view's origin.
 * ConnectSubViews binds the named scroll controls to this view and DisconnectSubViews unbinds
 * them. ScrollContents and GetContentBounds are the calls those controls drive.
 */
#include "rtas/views/CItemListView.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/PlugInResourceFile.h"
#include "rtas/framework/host/ToolboxServices.h"
#include "rtas/views/CIconView.h"
#include "rtas/views/CMacControlView.h"
#include "rtas/views/CPictureView.h"
#include "rtas/views/CScrollControlView.h"
#include "rtas/views/CStaticTextView.h"
#include "rtas/views/DescriptionParser.h"
#include "rtas/views/GroupReader.h"
#include "rtas/views/ItemList.h"
#include "rtas/views/ViewFactory.h"

#include <memory>
#include <string>

namespace rtas::views {

void CItemListView::ReadDescription(DescriptionParser& parser)
{
    CCustomView::ReadDescription(parser);
    // The group holds the list ID, then optionally two four-character codes for the vertical and
    // the horizontal scroll control; once the first code is present the second is taken as well.
    GroupReader group(parser.NextGroup());
    fListID = int16_t(group.Take(kNodeInteger).value);
    if (!group.AtEnd()) {
        fVerticalID = uint32_t(group.Take(kNodeFourCC).value);
        fHorizontalID = uint32_t(group.Take(kNodeFourCC).value);
    }
    group.Finish();
}

void CItemListView::BuildItem(const ItemRecord& item)
{
    // Only the masked bits pick the view type; control items read the low two bits on their own
    // below.
    const uint8_t kind = item.kind & 0x7C;
    const std::string text(reinterpret_cast<const char*>(item.data), item.length);
    // A 16-bit resource ID in the item data; an item too short to hold one names none.
    const int16_t resourceID = ItemResourceID(item);
    std::unique_ptr<CPlugInView> view;
    bool described = false;
    switch (kind) {
    case kUserItem:
        view.reset(new CPlugInView);
        break;
    case kControlItem:
        // A view made from an attached description wins; only without one is a stock view built
        // from the item text or resource ID.
        view.reset(CreateViewFromDescription(item, &described));
        if (!described) {
            switch (item.kind & 3) {
            case 0: view.reset(new CButtonView(text)); break;
            case 1: view.reset(new CCheckBoxView(text)); break;
            case 2: view.reset(new CRadioButtonView(text)); break;
            default: view.reset(new CResControlView(resourceID)); break;
            }
        }
        break;
    case kStaticTextItem:
    case kEditTextItem:
        view.reset(CreateViewFromDescription(item, &described));
        if (!described) {
            auto* label = new CStaticTextView;
            label->SetText(text);
            view.reset(label);
        }
        break;
    case kIconItem:
        view.reset(new CIconView(resourceID));
        break;
    case kPictureItem: {
        auto* picture = new CPictureView;
        view.reset(picture);
        picture->SetPicture(CPictureView::kNormal, resourceID);
        break;
    }
    default:
        // An unknown kind aborts the whole build; BuildSubViews catches it, unlocks and releases
        // the resource, and rethrows.
        throw CDAEError(-7400);
    }
    view->SetEnabled(ItemIsEnabled(item));
    view->SetFrame(item.rect);
    // The tree takes ownership here. FinishCreate runs only after insertion, so a nested view's
    // BuildSubViews finds a parent and leaves connecting to the root.
    CPlugInView* placed = view.release();
    InsertSubView(placed, true);
    placed->FinishCreate();
}

CPlugInView* CItemListView::BuildSubViews()
{
    // A list ID of -1 means ReadDescription found none.
    if (fListID == -1)
        throw CDAEError(-7053);
    const int16_t previous = UsePlugInResourceFile();
    HostHandle list = Get1Resource(0x4449544C, fListID);  // 'DITL'
    if (list == nullptr) {
        ReleasePlugInResourceFile(previous);
        throw CDAEError(-7053);
    }
    // The handle stays locked while the reader holds a raw pointer into its data; every exit below
    // unlocks and releases it before the resource file is restored.
    HLock(list);
    try {
        ItemListReader reader(reinterpret_cast<const uint8_t*>(*list), GetHandleSize(list));
        ItemRecord item{};
        while (reader.Next(&item))
            BuildItem(item);
    } catch (...) {
        HUnlock(list);
        ReleaseResource(list);
        ReleasePlugInResourceFile(previous);
        throw;
    }
    HUnlock(list);
    ReleaseResource(list);
    ReleasePlugInResourceFile(previous);
    // Items are framed relative to the list, so each direct child moves by the list's top-left,
    // and MoveBy carries its descendants along. For example, an item at left 10 in a list at left
    // 100 ends at left 110.
    const Rect& f = Frame();
    for (CPlugInView* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
        const Rect& c = child->Frame();
        child->MoveTo(int16_t(c.left + f.left), int16_t(c.top + f.top));
    }
    return CCustomView::BuildSubViews();
}

void CItemListView::ConnectSubViews()
{
    // Each ancestor's subtree is searched from the parent upward; a match that is not a scroll
    // control yields null, as does the no-ID code.
    auto find = [this](uint32_t id) -> CScrollControlView* {
        for (CPlugInView* v = GetParent(); v != nullptr; v = v->GetParent())
            if (CPlugInView* found = v->FindViewByID(id))
                return dynamic_cast<CScrollControlView*>(found);
        return nullptr;
    };
    if ((fVertical = find(fVerticalID)) != nullptr)
        fVertical->BindScrolledView(this, CScrollControlView::kVertical);
    if ((fHorizontal = find(fHorizontalID)) != nullptr)
        fHorizontal->BindScrolledView(this, CScrollControlView::kHorizontal);
    CCustomView::ConnectSubViews();
}

void CItemListView::DisconnectSubViews()
{
    if (fVertical != nullptr)
        fVertical->BindScrolledView(nullptr, CScrollControlView::kVertical);
    if (fHorizontal != nullptr)
        fHorizontal->BindScrolledView(nullptr, CScrollControlView::kHorizontal);
    fVertical = fHorizontal = nullptr;
    CCustomView::DisconnectSubViews();
}

void CItemListView::Draw(const Rect& rect)
{
    if (GetPort() == nullptr) {
        CCustomView::Draw(rect);
        return;
    }
    ScopedDrawing drawing(*this, &rect);
    CCustomView::Draw(rect);
}

// The host moves the pixels already drawn, so only the strip the move uncovers is drawn again.
void CItemListView::ScrollContents(int16_t dh, int16_t dv)
{
    // Without a port the children only move and nothing is redrawn.
    if (GetPort() == nullptr) {
        for (CPlugInView* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            child->MoveBy(dh, dv);
        return;
    }
    ScopedDrawing drawing(*this, nullptr);
    RGBColour back;
    GetBackColor(&back);
    SetBackColour(&back);
    BeginBackground();
    Rect visible, uncovered{0, 0, 0, 0};
    GetVisibleRect(&visible);
    // ScrollPortRect shifts the visible pixels and returns the uncovered area; that area is drawn
    // again after the children have moved, so they draw at their new places.
    if (!IsEmptyRect(visible)) {
        HostRegion* area = NewRegion();
        ScrollPortRect(&visible, dh, dv, area);
        GetRegionBounds(area, &uncovered);
        DisposeRegion(area);
    }
    for (CPlugInView* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        child->MoveBy(dh, dv);
    if (!IsEmptyRect(uncovered))
        Draw(uncovered);
    EndBackground();
}

void CItemListView::GetContentBounds(Rect* rect)
{
    // The bounds are the union of the direct children's frames, or an empty rectangle when there
    // are none.
    CPlugInView* child = GetFirstChild();
    if (child == nullptr) {
        *rect = Rect{0, 0, 0, 0};
        return;
    }
    Rect r = child->Frame();
    for (child = child->GetNextSibling(); child != nullptr; child = child->GetNextSibling())
        r = UnionRects(r, child->Frame());
    *rect = r;
}

}  // namespace rtas::views
