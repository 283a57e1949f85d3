// The stand-in host's patterns, pictures, text, mouse and text-edit records. Pattern and picture resources are in
// the kit's own big-endian forms:
//   'ppat': u16 red, u16 green, u16 blue (a plain pattern of one colour)
//   'PICT': u16 width, u16 height, then width x height pixels of u8 red, green, blue, row by row
#include "hosts/rtas/KitDrawing.h"
#include "hosts/rtas/drawing/KitPort.h"
#include "rtas/framework/host/ToolboxServices.h"

#include <algorithm>
#include <cstring>
#include <deque>

using qorkit::KitPort;

namespace {

// Each glyph is a fixed 6-pixel cell. drawRun fills its first 5 columns over the 7 rows above the
// pen and leaves the sixth blank as the gap, so a run of n characters is n * 6 pixels wide, as
// TextRunWidth reports.
constexpr int16_t kGlyphAdvance = 6;
constexpr int16_t kAscent = 7;
constexpr int16_t kDescent = 2;
constexpr int16_t kLeading = 1;

// One mouse sample a test queues; GetMousePoint takes them front first and MouseStillDown reads
// the front one's button state.
struct MousePosition
{
    Point point;
    bool down;
};
std::deque<MousePosition> gMouse;
// The last point GetMousePoint took, answered again once the queue is empty; it starts at (0, 0).
Point gLastMouse{0, 0};

// Big-endian 16 bits, e.g. bytes 0x12 0x34 give 0x1234.
uint32_t rd16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }

// Keeps the high byte of each 16-bit channel as 0xRRGGBB, the layout LoadPictureResource builds;
// e.g. red 0xFFFF, green 0x8000, blue 0 give 0xFF8000.
uint32_t pack(const RGBColour& c)
{
    return (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | uint32_t(c.blue >> 8);
}

// Bytes of a resource of the current file, or an empty answer.
bool resourceBytes(uint32_t type, int16_t id, std::vector<uint8_t>& out)
{
    HostHandle handle = Get1Resource(type, id);
    if (handle == nullptr)
        return false;
    const int32_t size = GetHandleSize(handle);
    // The bytes are copied before the handle is released, so the answer outlives it; a negative
    // size gives an empty copy.
    out.assign(*handle, *handle + std::max(size, 0));
    ReleaseResource(handle);
    return true;
}

// Draws every non-space character as a solid block in the port's fore colour and moves the pen 6
// pixels per character, spaces included, so the pen ends length * 6 to the right; plot drops
// whatever falls outside the clip or buffer.
void drawRun(KitPort& p, const char* text, int32_t length)
{
    const uint32_t c = pack(p.fore);
    for (int32_t i = 0; i < length; ++i) {
        // The block covers rows pen.v - 7 up to pen.v - 1, so the pen's v is the baseline and the
        // glyph sits above it.
        if (text[i] != ' ')
            for (int32_t v = p.pen.v - kAscent; v < p.pen.v; ++v)
                for (int32_t h = p.pen.h; h < p.pen.h + kGlyphAdvance - 1; ++h)
                    p.plot(h, v, c);
        p.pen.h = int16_t(p.pen.h + kGlyphAdvance);
    }
}

}  // namespace

extern "C" {

QOR_KIT_EXPORT HostPattern* QOR_HOST_CALL LoadPatternResource(int16_t id)
{
    std::vector<uint8_t> bytes;
    // Only the first three 16-bit channels are read; a shorter resource gives null and extra bytes
    // are ignored.
    if (!resourceBytes(HostFourCC("ppat"), id, bytes) || bytes.size() < 6)
        return nullptr;
    // Each object made here counts one up and its Dispose counts one down, so
    // QorKitLiveDrawingObjects reads 0 once all are disposed of.
    qorkit::countObject(1);
    return new HostPattern{RGBColour{uint16_t(rd16(&bytes[0])), uint16_t(rd16(&bytes[2])), uint16_t(rd16(&bytes[4]))}};
}

QOR_KIT_EXPORT void QOR_HOST_CALL DisposePattern(HostPattern* pattern)
{
    if (pattern == nullptr)
        return;
    // The current port drops the pattern before it is freed, so that port does not keep pointing
    // at it.
    if (KitPort* p = qorkit::currentPort(); p != nullptr && p->backPattern == pattern)
        p->backPattern = nullptr;
    qorkit::countObject(-1);
    delete pattern;
}

QOR_KIT_EXPORT void QOR_HOST_CALL SetBackPattern(HostPattern* pattern)
{
    // The port holds the pointer without owning it; the pattern is still freed only by
    // DisposePattern.
    if (KitPort* p = qorkit::currentPort())
        p->backPattern = pattern;
}

QOR_KIT_EXPORT HostPattern* QOR_HOST_CALL GetBackPattern(void)
{
    const KitPort* p = qorkit::currentPort();
    return p != nullptr ? p->backPattern : nullptr;
}

QOR_KIT_EXPORT HostPicture* QOR_HOST_CALL LoadPictureResource(int16_t id)
{
    std::vector<uint8_t> bytes;
    if (!resourceBytes(HostFourCC("PICT"), id, bytes) || bytes.size() < 4)
        return nullptr;
    const int32_t w = int32_t(rd16(&bytes[0])), h = int32_t(rd16(&bytes[2]));
    // After the 4-byte header there must be w * h * 3 bytes, e.g. 22 bytes in all for a 2 x 3
    // picture; sizes are multiplied as size_t so 65535 x 65535 does not overflow.
    if (bytes.size() - 4 < size_t(w) * size_t(h) * 3)
        return nullptr;
    auto* picture = new HostPicture;
    picture->width = w;
    picture->height = h;
    // Pixel (x, y) lands at index y * width + x.
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i)
        picture->pixels.push_back((uint32_t(bytes[4 + 3 * i]) << 16) | (uint32_t(bytes[5 + 3 * i]) << 8) |
                                  bytes[6 + 3 * i]);
    qorkit::countObject(1);
    return picture;
}

QOR_KIT_EXPORT void QOR_HOST_CALL DisposePicture(HostPicture* picture)
{
    if (picture == nullptr)
        return;
    qorkit::countObject(-1);
    delete picture;
}

QOR_KIT_EXPORT void QOR_HOST_CALL DrawPictureIn(HostPicture* picture, const Rect* r)
{
    KitPort* p = qorkit::currentPort();
    if (p == nullptr || picture == nullptr || r == nullptr || picture->width == 0 || picture->height == 0)
        return;
    // Nearest-neighbour scaling: destination (x, y) takes source (x * width / w, y * height / h),
    // e.g. a 2-wide picture in a 4-wide rect uses source columns 0, 0, 1, 1. A rect of zero or
    // negative size draws nothing.
    const int32_t w = r->right - r->left, h = r->bottom - r->top;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            p->plot(r->left + x, r->top + y,
                    picture->pixels[size_t(y * picture->height / h) * size_t(picture->width) +
                                    size_t(x * picture->width / w)]);
}

QOR_KIT_EXPORT void QOR_HOST_CALL GetFontMetrics(HostFontMetrics* metrics)
{
    if (metrics != nullptr)
        *metrics = HostFontMetrics{kAscent, kDescent, kLeading};
}

QOR_KIT_EXPORT int16_t QOR_HOST_CALL TextRunWidth(const char*, int16_t length)
{
    // The text is not read; a negative length counts as 0, e.g. 5 characters give 30.
    return int16_t(std::max<int16_t>(length, 0) * kGlyphAdvance);
}

QOR_KIT_EXPORT void QOR_HOST_CALL DrawTextRun(const char* text, int16_t length)
{
    if (KitPort* p = qorkit::currentPort(); p != nullptr && text != nullptr)
        drawRun(*p, text, length);
}

QOR_KIT_EXPORT void QOR_HOST_CALL DrawTextBox(const char* text, int32_t length, const Rect* r, int16_t justification)
{
    KitPort* p = qorkit::currentPort();
    if (p == nullptr || text == nullptr || r == nullptr)
        return;
    // Characters per line from the box's width, at least 1 so a narrow box still makes progress;
    // e.g. a 40-pixel box takes 6.
    const int32_t perLine = std::max<int32_t>((r->right - r->left) / kGlyphAdvance, 1);
    // v is the first line's baseline; each line moves it down 7 + 2 + 1 = 10 pixels.
    int32_t v = r->top + kAscent;
    int32_t start = 0;
    // Stops at the end of the text or once the next baseline would fall below the box.
    while (start < length && v <= r->bottom) {
        int32_t end = start;
        // A line ends at the per-line limit or before a CR or LF, which are never drawn.
        while (end < length && end - start < perLine && text[end] != '\r' && text[end] != '\n')
            ++end;
        const int32_t width = (end - start) * kGlyphAdvance;
        const int32_t spare = (r->right - r->left) - width;
        // -1 flushes right, 1 centres, anything else flushes left; e.g. 3 characters (18 px) in a
        // 40-pixel box leave 22 spare, so right starts at left + 22 and centre at left + 11.
        const int32_t h = justification == -1 ? r->left + spare : justification == 1 ? r->left + spare / 2 : r->left;
        // Point is built vertical first.
        p->pen = Point{int16_t(v), int16_t(h)};
        drawRun(*p, text + start, end - start);
        // One CR or LF is stepped over; a line cut at the width limit goes on with the very next
        // character.
        start = end < length && (text[end] == '\r' || text[end] == '\n') ? end + 1 : end;
        v += kAscent + kDescent + kLeading;
    }
}

QOR_KIT_EXPORT void QorKitPushMouse(int16_t h, int16_t v, int32_t down)
{
    // Point is built vertical first, so h and v swap places here.
    gMouse.push_back(MousePosition{Point{v, h}, down != 0});
}

QOR_KIT_EXPORT void QorKitClearMouse(void) { gMouse.clear(); }
QOR_KIT_EXPORT int32_t QorKitMousePositionsLeft(void) { return int32_t(gMouse.size()); }

QOR_KIT_EXPORT uint8_t QOR_HOST_CALL MouseStillDown(void)
{
    // Peeks without consuming; an empty queue reads as the button up.
    return !gMouse.empty() && gMouse.front().down ? 1 : 0;
}

QOR_KIT_EXPORT void QOR_HOST_CALL GetMousePoint(Point* point)
{
    // Each call consumes one sample; with none left it keeps answering the last point taken.
    if (!gMouse.empty()) {
        gLastMouse = gMouse.front().point;
        gMouse.pop_front();
    }
    if (point != nullptr)
        *point = gLastMouse;
}

namespace {

// Where a text-edit record's text begins, by its alignment.
int16_t textStart(const HostTextEdit& edit)
{
    // With 4 characters (24 px) in a rect from 10 to 50, right alignment starts at 26, centred at
    // 18, and anything else at 10.
    const int32_t width = int32_t(edit.text.size()) * kGlyphAdvance;
    const int32_t room = edit.rect.right - edit.rect.left;
    if (edit.alignment == -1)
        return int16_t(edit.rect.right - width);
    if (edit.alignment == 1)
        return int16_t(edit.rect.left + (room - width) / 2);
    return edit.rect.left;
}

}  // namespace

QOR_KIT_EXPORT HostTextEdit* QOR_HOST_CALL NewTextEdit(const Rect* rect)
{
    auto* edit = new HostTextEdit;
    if (rect != nullptr)
        edit->rect = *rect;
    qorkit::countObject(1);
    return edit;
}

QOR_KIT_EXPORT void QOR_HOST_CALL DisposeTextEdit(HostTextEdit* edit)
{
    if (edit == nullptr)
        return;
    qorkit::countObject(-1);
    delete edit;
}

QOR_KIT_EXPORT void QOR_HOST_CALL TextEditSetText(HostTextEdit* edit, const char* text, int32_t length)
{
    if (edit == nullptr)
        return;
    // A null text empties the record and a negative length gives an empty text; the caret then
    // sits after the last character.
    edit->text.assign(text != nullptr ? text : "", text != nullptr ? size_t(std::max(length, 0)) : 0);
    edit->selectionStart = edit->selectionEnd = int32_t(edit->text.size());
}

QOR_KIT_EXPORT int32_t QOR_HOST_CALL TextEditGetText(HostTextEdit* edit, char* text, int32_t capacity)
{
    if (edit == nullptr)
        return 0;
    // Copies at most capacity bytes with no terminator and answers the full length, so a caller
    // can tell when its buffer was too small.
    if (text != nullptr && capacity > 0)
        std::memcpy(text, edit->text.data(), std::min(size_t(capacity), edit->text.size()));
    return int32_t(edit->text.size());
}

QOR_KIT_EXPORT void QOR_HOST_CALL TextEditSelectAll(HostTextEdit* edit)
{
    if (edit != nullptr) {
        edit->selectionStart = 0;
        edit->selectionEnd = int32_t(edit->text.size());
    }
}

QOR_KIT_EXPORT void QOR_HOST_CALL TextEditKey(HostTextEdit* edit, char character)
{
    if (edit == nullptr)
        return;
    int32_t start = edit->selectionStart, end = edit->selectionEnd;
    // Character 8 with an empty selection first widens it one character left, so it deletes the
    // character before the caret; with a selection only the selection goes. Any other character
    // replaces the selection and the caret lands after it. E.g. "abc" with the caret at 3 and 8
    // gives "ab", caret 2; 'x' over 1..2 gives "axc", caret 2.
    if (character == 8 && start == end && start > 0)
        --start;
    edit->text.erase(size_t(start), size_t(end - start));
    if (character != 8)
        edit->text.insert(size_t(start++), 1, character);
    edit->selectionStart = edit->selectionEnd = start;
}

QOR_KIT_EXPORT void QOR_HOST_CALL TextEditSetAlignment(HostTextEdit* edit, int16_t alignment)
{
    if (edit != nullptr)
        edit->alignment = alignment;
}

QOR_KIT_EXPORT void QOR_HOST_CALL TextEditClick(HostTextEdit* edit, Point point, uint8_t extend)
{
    if (edit == nullptr)
        return;
    // The click's offset from the text start counts whole 6-pixel cells, clamped to 0..length;
    // e.g. text starting at 10 and a click at 25 give 2. Extending moves only the selection end.
    const int32_t at = std::clamp<int32_t>((point.h - textStart(*edit)) / kGlyphAdvance, 0, int32_t(edit->text.size()));
    if (extend)
        edit->selectionEnd = at;
    else
        edit->selectionStart = edit->selectionEnd = at;
}

QOR_KIT_EXPORT void QOR_HOST_CALL TextEditActivate(HostTextEdit* edit, uint8_t active)
{
    if (edit != nullptr)
        edit->active = active != 0;
}

QOR_KIT_EXPORT void QOR_HOST_CALL TextEditIdle(HostTextEdit*) {}

QOR_KIT_EXPORT void QOR_HOST_CALL TextEditUpdate(HostTextEdit* edit, const Rect*)
{
    KitPort* p = qorkit::currentPort();
    if (p == nullptr || edit == nullptr)
        return;
    // The record's rect is erased before the text is redrawn, with its baseline 8 pixels below the
    // rect's top at the aligned start.
    EraseRectangle(&edit->rect);
    p->pen = Point{int16_t(edit->rect.top + kAscent + 1), textStart(*edit)};
    drawRun(*p, edit->text.data(), int32_t(edit->text.size()));
}

}  // extern "C"
