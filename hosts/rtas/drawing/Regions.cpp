// The stand-in host's ports and clip regions: a region is a list of disjoint rectangles.
#include "hosts/rtas/KitDrawing.h"
#include "hosts/rtas/drawing/KitPort.h"

#include <algorithm>
#include <set>

namespace qorkit {
namespace {

// The port all drawing services draw into; null until setCurrentPort is called.
KitPort* gCurrent = nullptr;
// Objects made minus objects disposed of, across regions, patterns, pictures and text-edit
// records.
int32_t gLiveObjects = 0;

// The ports this kit made: a handle is looked up here before it is read, so a port of another kind (a native
// window) is never taken for one of ours.
// Never destroyed: ports held in other files' statics may go after this file's statics at exit.
std::set<const KitPort*>& LivePorts()
{
    static auto* ports = new std::set<const KitPort*>;
    return *ports;
}

// A new port's clip: wide enough that no 16-bit coordinate is cut off except the extremes.
constexpr Rect kWideOpen{-32767, -32767, 32767, 32767};

// A rect with zero or negative height or width is empty.
bool empty(const Rect& r) { return r.bottom <= r.top || r.right <= r.left; }

}  // namespace

// a is cut into up to four disjoint bands around its overlap with b: full-width strips above and
// below the overlap, and the parts left and right of it in the overlap's rows. E.g. a {0,0,10,10}
// minus b {2,2,4,4} gives {0,0,2,10}, {4,0,10,10}, {2,0,4,2} and {2,4,4,10}.
void subtractRect(const Rect& a, const Rect& b, std::vector<Rect>& out)
{
    const Rect cut{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                   std::min(a.right, b.right)};
    // No overlap keeps a whole.
    if (empty(cut)) {
        out.push_back(a);
        return;
    }
    const Rect pieces[4] = {{a.top, a.left, cut.top, a.right},
                            {cut.bottom, a.left, a.bottom, a.right},
                            {cut.top, a.left, cut.bottom, cut.left},
                            {cut.top, cut.right, cut.bottom, a.right}};
    for (const Rect& piece : pieces)
        if (!empty(piece))
            out.push_back(piece);
}

// Negative sizes become 0; the buffer starts white.
KitPort::KitPort(int32_t w, int32_t h)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(size_t(width) * size_t(height), 0xFFFFFFu)
{
    clip.rects.push_back(kWideOpen);
    // Registering makes from() accept this port's handle; the destructor takes it out again.
    LivePorts().insert(this);
}

KitPort::~KitPort()
{
    LivePorts().erase(this);
}

KitPort* KitPort::from(OpaqueGrafPtr port)
{
    auto* p = reinterpret_cast<KitPort*>(port);
    // The cast pointer is only compared as an address until the set shows it is a live port.
    return p != nullptr && LivePorts().count(p) != 0 ? p : nullptr;
}

void KitPort::plot(int32_t h, int32_t v, uint32_t colour)
{
    // The clip is tested in local coordinates, then the origin shifts the point into the buffer;
    // e.g. origin.h 5 and h 7 give column 2.
    const bool inClip = std::any_of(clip.rects.begin(), clip.rects.end(), [&](const Rect& r) {
        return h >= r.left && h < r.right && v >= r.top && v < r.bottom;
    });
    const int32_t x = h - origin.h, y = v - origin.v;
    if (inClip && x >= 0 && y >= 0 && x < width && y < height)
        pixels[size_t(y) * size_t(width) + size_t(x)] = colour;
}

KitPort* currentPort() { return gCurrent; }
void setCurrentPort(KitPort* port) { gCurrent = port; }
void countObject(int32_t delta) { gLiveObjects += delta; }

}  // namespace qorkit

using qorkit::KitPort;

extern "C" {

QOR_KIT_EXPORT int32_t QorKitLiveDrawingObjects(void) { return qorkit::gLiveObjects; }

QOR_KIT_EXPORT HostRegion* QOR_HOST_CALL NewRegion(void)
{
    qorkit::countObject(1);
    return new HostRegion;
}

QOR_KIT_EXPORT void QOR_HOST_CALL DisposeRegion(HostRegion* region)
{
    if (region == nullptr)
        return;
    qorkit::countObject(-1);
    delete region;
}

QOR_KIT_EXPORT void QOR_HOST_CALL RectRegion(HostRegion* region, const Rect* rect)
{
    if (region == nullptr || rect == nullptr)
        return;
    region->rects.clear();
    // An empty rect leaves the region with no rectangles.
    if (!qorkit::empty(*rect))
        region->rects.push_back(*rect);
}

QOR_KIT_EXPORT void QOR_HOST_CALL DiffRegion(HostRegion* a, HostRegion* b, HostRegion* destination)
{
    if (a == nullptr || b == nullptr || destination == nullptr)
        return;
    // Each rectangle of b is taken from every piece so far, keeping the pieces disjoint; the
    // result is built apart and moved in last, so destination may be a or b.
    std::vector<Rect> result = a->rects;
    for (const Rect& cut : b->rects) {
        std::vector<Rect> next;
        for (const Rect& r : result)
            qorkit::subtractRect(r, cut, next);
        result.swap(next);
    }
    destination->rects = std::move(result);
}

QOR_KIT_EXPORT void QOR_HOST_CALL GetClipRegion(HostRegion* region)
{
    if (KitPort* p = qorkit::currentPort(); p != nullptr && region != nullptr)
        *region = p->clip;
}

QOR_KIT_EXPORT void QOR_HOST_CALL SetClipRegion(HostRegion* region)
{
    if (KitPort* p = qorkit::currentPort(); p != nullptr && region != nullptr)
        p->clip = *region;
}

QOR_KIT_EXPORT void QOR_HOST_CALL GetRegionBounds(HostRegion* region, Rect* bounds)
{
    if (bounds == nullptr)
        return;
    *bounds = Rect{0, 0, 0, 0};
    // An empty region or null region answers the zero rect.
    if (region == nullptr || region->rects.empty())
        return;
    Rect r = region->rects.front();
    for (const Rect& part : region->rects) {
        r.top = std::min(r.top, part.top);
        r.left = std::min(r.left, part.left);
        r.bottom = std::max(r.bottom, part.bottom);
        r.right = std::max(r.right, part.right);
    }
    *bounds = r;
}

QOR_KIT_EXPORT void QOR_HOST_CALL ClipToRect(const Rect* rect)
{
    if (KitPort* p = qorkit::currentPort(); p != nullptr && rect != nullptr) {
        // An empty rect leaves no clip rectangles, so plot draws nothing until the clip is set
        // again.
        p->clip.rects.clear();
        if (!qorkit::empty(*rect))
            p->clip.rects.push_back(*rect);
    }
}

}  // extern "C"
