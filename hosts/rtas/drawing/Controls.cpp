// The stand-in DigiExt.dll's own controls, icons and pop-up menus. Resource forms, big-endian:
//   'CNTL': rectangle (4 x i16), value, visible, maximum, minimum, kind (i16 each), title (length-prefixed)
//   'ICON': 32 x 32 bits, 4 bytes a row, most significant bit leftmost (a set bit is black)
// A control draws as a framed rectangle (button), a small box (check box, crossed when on) or a small oval (radio
// button, filled when on), with its title beside or inside in the kit's stand-in font.
#include "hosts/rtas/KitDrawing.h"
#include "hosts/rtas/KitLog.h"
#include "hosts/rtas/drawing/KitPort.h"
#include "rtas/framework/host/ControlServices.h"

#include <memory>
#include <string>
#include <vector>

// A control the kit made for one port. drawControl draws it into that port at rect, and
// TrackHostControl changes value when the button is released inside rect. minimum, maximum and
// reference are only stored.
struct HostControl
{
    // The port is borrowed: DisposeHostControl deletes the control and never touches this port.
    OpaqueGrafPtr port;
    Rect rect;
    std::string title;
    bool visible;
    // kind 0 draws as a framed button, 1 as a check box, and any other value as a radio button.
    int16_t value, minimum, maximum, kind;
    HostWord reference;
};

// 32 rows of 4 bytes, the 'ICON' bit layout that PlotIconIn reads.
struct HostIcon
{
    uint8_t bits[128];
};

struct HostMenu
{
    int16_t id;
    MenuDefinitionProc definition;
    HostWord reference;
};

namespace {

// Counts controls and defined menus together, so QorKitLiveControls falls to 0 only when both
// kinds have been disposed of.
int32_t gLiveControls = 0;
// Owns the port of the latest pop-up. Each PopUpDefinedMenu replaces it, which frees the previous
// port.
std::unique_ptr<qorkit::KitPort> gMenuPort;
// Fields are top, left, bottom, right, so the default screen is 640 wide and 480 high.
Rect gScreen{0, 0, 480, 640};
// Applied by PopUpDefinedMenu to each new menu port. SetMenuFont changes it only for later
// pop-ups.
int16_t gMenuFont = 0, gMenuSize = 12;
int16_t gHilitedMenu = 0;

// Reads a big-endian signed 16-bit value: bytes 0x01 0x02 give 258, and 0xFF 0xFE give -2.
int16_t be16(const uint8_t* p) { return int16_t((uint16_t(p[0]) << 8) | p[1]); }

void drawControl(HostControl& c)
{
    // Only the current port is put back afterwards. The colours and pen size set below stay on the
    // control's port.
    const OpaqueGrafPtr previous = GetGrafPort();
    SetGrafPort(c.port);
    const RGBColour black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    SetForeColour(&black);
    SetBackColour(&white);
    SetPenSize(1, 1);
    // Erasing first lets a redraw replace the old state, for example a check box going from
    // crossed to empty.
    EraseRectangle(&c.rect);
    // For a rect with top 10 and bottom 30, middle is 20, so the 12-pixel square box spans rows 14
    // to 26 at the left edge.
    const int16_t middle = int16_t((c.rect.top + c.rect.bottom) / 2);
    const Rect box{int16_t(middle - 6), c.rect.left, int16_t(middle + 6), int16_t(c.rect.left + 12)};
    int16_t textLeft = int16_t(c.rect.left + 16);
    if (c.kind == 0) {
        FrameRectangle(&c.rect);
        // A button's title sits inside its frame. Check boxes and radio buttons put the title 16
        // pixels right, past their 12-pixel box.
        textLeft = int16_t(c.rect.left + 4);
    } else if (c.kind == 1) {
        FrameRectangle(&box);
        if (c.value != 0) {
            PenMoveTo(box.left, box.top);
            PenLineTo(int16_t(box.right - 1), int16_t(box.bottom - 1));
            PenMoveTo(int16_t(box.right - 1), box.top);
            PenLineTo(box.left, int16_t(box.bottom - 1));
        }
    } else {
        // Any kind other than 0 and 1 takes this radio branch.
        FrameOvalIn(&box);
        if (c.value != 0) {
            // Inset 3 on each side, so the 12-pixel box gets a 6x6 filled dot.
            const Rect dot{int16_t(box.top + 3), int16_t(box.left + 3), int16_t(box.bottom - 3),
                           int16_t(box.right - 3)};
            FillRectangle(&dot);
        }
    }
    // The base line is 3 below the middle, which is 23 for a middle of 20.
    PenMoveTo(textLeft, int16_t(middle + 3));
    DrawTextRun(c.title.data(), int16_t(c.title.size()));
    SetGrafPort(previous);
}

}  // namespace

extern "C" {

// Null until the first pop-up has been drawn.
QOR_KIT_EXPORT OpaqueGrafPtr QorKitLastMenuPort(void) { return reinterpret_cast<OpaqueGrafPtr>(gMenuPort.get()); }

QOR_KIT_EXPORT void QorKitSetScreen(int16_t top, int16_t left, int16_t bottom, int16_t right)
{
    gScreen = Rect{top, left, bottom, right};
}

QOR_KIT_EXPORT int32_t QorKitLiveControls(void) { return gLiveControls; }

QOR_KIT_EXPORT int16_t QorKitHilitedMenu(void) { return gHilitedMenu; }

QOR_KIT_EXPORT void QOR_HOST_CALL HiliteMenu(int16_t menuID) { gHilitedMenu = menuID; }

// title is length-prefixed: the first byte is the count of the bytes that follow. A null port or
// bounds answers null and leaves the count unchanged. Nothing is drawn here.
QOR_KIT_EXPORT HostControl* QOR_HOST_CALL NewHostControl(OpaqueGrafPtr port, const Rect* bounds,
                                                        const unsigned char* title, uint8_t visible, int16_t value,
                                                        int16_t minimum, int16_t maximum, int16_t kind,
                                                        HostWord reference)
{
    if (port == nullptr || bounds == nullptr)
        return nullptr;
    ++gLiveControls;
    return new HostControl{port, *bounds,
                           title != nullptr ? std::string(reinterpret_cast<const char*>(title + 1), title[0]) : "",
                           visible != 0, value, minimum, maximum, kind, reference};
}

QOR_KIT_EXPORT HostControl* QOR_HOST_CALL NewHostControlFromResource(int16_t id, OpaqueGrafPtr port)
{
    HostHandle resource = Get1Resource(HostFourCC("CNTL"), id);
    if (resource == nullptr || port == nullptr)
        return nullptr;
    const auto* p = reinterpret_cast<const uint8_t*>(*resource);
    const int32_t size = GetHandleSize(resource);
    HostControl* control = nullptr;
    // The title bytes must lie within the handle: a title length of 5 needs at least 24 bytes. A
    // shorter resource answers null but is still released.
    if (size >= 19 && size >= 19 + p[18]) {
        const Rect r{be16(p), be16(p + 2), be16(p + 4), be16(p + 6)};
        std::string title(reinterpret_cast<const char*>(p + 19), p[18]);
        ++gLiveControls;
        // Resource offsets are value 8, visible 10, maximum 12, minimum 14 and kind 16. A control
        // from a resource has reference 0.
        control = new HostControl{port, r, title, be16(p + 10) != 0, be16(p + 8), be16(p + 14), be16(p + 12),
                                  be16(p + 16), 0};
    }
    ReleaseResource(resource);
    return control;
}

QOR_KIT_EXPORT void QOR_HOST_CALL DisposeHostControl(HostControl* control)
{
    if (control == nullptr)
        return;
    --gLiveControls;
    delete control;
}

QOR_KIT_EXPORT void QOR_HOST_CALL ShowHostControl(HostControl* control)
{
    if (control != nullptr) {
        // Show draws at once, while DrawHostControl draws only a control that is already visible.
        control->visible = true;
        drawControl(*control);
    }
}

QOR_KIT_EXPORT void QOR_HOST_CALL DrawHostControl(HostControl* control)
{
    if (control != nullptr && control->visible)
        drawControl(*control);
}

QOR_KIT_EXPORT int16_t QOR_HOST_CALL TrackHostControl(HostControl* control, Point point)
{
    if (control == nullptr)
        return 0;
    Point mouse = point;
    // Follows the scripted mouse until the button is up, so the last position read decides the
    // result. With no script the given point decides.
    while (MouseStillDown())
        GetMousePoint(&mouse);
    const Rect& r = control->rect;
    // The test is half-open: a release on rect.right or rect.bottom counts as outside and answers
    // 0 with the value unchanged.
    if (mouse.v < r.top || mouse.v >= r.bottom || mouse.h < r.left || mouse.h >= r.right)
        return 0;
    // A check box toggles, a radio button only ever becomes 1, and a button keeps its value. Each
    // of them is redrawn.
    if (control->kind == 1)
        control->value = control->value != 0 ? 0 : 1;
    else if (control->kind == 2)
        control->value = 1;
    drawControl(*control);
    return 10;
}

QOR_KIT_EXPORT void QOR_HOST_CALL MoveHostControl(HostControl* control, int16_t h, int16_t v)
{
    if (control == nullptr)
        return;
    Rect& r = control->rect;
    // h and v become the new left and top, and the size is kept: rect (10, 20, 30, 60) moved to h
    // 5, v 7 becomes (7, 5, 27, 45). Nothing is redrawn.
    r = Rect{v, h, int16_t(v + r.bottom - r.top), int16_t(h + r.right - r.left)};
}

QOR_KIT_EXPORT void QOR_HOST_CALL GetHostControlRect(HostControl* control, Rect* rect)
{
    if (control != nullptr && rect != nullptr)
        *rect = control->rect;
}

QOR_KIT_EXPORT int16_t QOR_HOST_CALL GetHostControlValue(HostControl* control)
{
    return control != nullptr ? control->value : 0;
}

QOR_KIT_EXPORT HostIcon* QOR_HOST_CALL LoadIconResource(int16_t id)
{
    HostHandle resource = Get1Resource(HostFourCC("ICON"), id);
    if (resource == nullptr)
        return nullptr;
    HostIcon* icon = nullptr;
    // Only the first 128 bytes are copied. A shorter resource answers null but is still released.
    if (GetHandleSize(resource) >= 128) {
        icon = new HostIcon;
        for (int i = 0; i < 128; ++i)
            icon->bits[i] = uint8_t((*resource)[i]);
        // Adds to the kit's object count, which DisposeIcon takes back.
        qorkit::countObject(1);
    }
    ReleaseResource(resource);
    return icon;
}

QOR_KIT_EXPORT void QOR_HOST_CALL DisposeIcon(HostIcon* icon)
{
    if (icon == nullptr)
        return;
    qorkit::countObject(-1);
    delete icon;
}

QOR_KIT_EXPORT void QOR_HOST_CALL PlotIconIn(const Rect* r, HostIcon* icon)
{
    qorkit::KitPort* p = qorkit::currentPort();
    if (p == nullptr || r == nullptr || icon == nullptr)
        return;
    const int32_t w = r->right - r->left, h = r->bottom - r->top;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Nearest sampling of the 32x32 bits onto the rect: with w 64, x values 0 and 1 both
            // read bit column 0, so each bit covers two pixels.
            const int32_t bx = x * 32 / w, by = y * 32 / h;
            // Only set bits are plotted, in black. Clear bits leave the port's pixels as they
            // were, and an empty rect draws nothing.
            if (icon->bits[by * 4 + bx / 8] & (0x80 >> (bx % 8)))
                p->plot(r->left + x, r->top + y, 0x000000);
        }
}

QOR_KIT_EXPORT HostMenu* QOR_HOST_CALL NewDefinedMenu(int16_t menuID, MenuDefinitionProc definition,
                                                     HostWord reference)
{
    // No check of definition here; PopUpDefinedMenu answers 0 for a menu without one.
    ++gLiveControls;
    return new HostMenu{menuID, definition, reference};
}

QOR_KIT_EXPORT void QOR_HOST_CALL DisposeDefinedMenu(HostMenu* menu)
{
    if (menu == nullptr)
        return;
    --gLiveControls;
    delete menu;
}

QOR_KIT_EXPORT HostWord QOR_HOST_CALL GetMenuReference(HostMenu* menu)
{
    return menu != nullptr ? menu->reference : 0;
}

// Both only log the call, for a test to count.
QOR_KIT_EXPORT void QOR_HOST_CALL InsertPopUpMenu(HostMenu*) { qorkit::record("InsertPopUpMenu"); }
QOR_KIT_EXPORT void QOR_HOST_CALL DeletePopUpMenu(int16_t) { qorkit::record("DeletePopUpMenu"); }

// Size, place and draw the menu on a port the screen's size, then follow the scripted mouse with choose messages
// until the button is released. The menu stays hilited afterwards, as a host leaves a chosen menu, until the caller
// clears it.
QOR_KIT_EXPORT int32_t QOR_HOST_CALL PopUpDefinedMenu(HostMenu* menu, int16_t top, int16_t left, int16_t item)
{
    if (menu == nullptr || menu->definition == nullptr)
        return 0;
    // Set before drawing and left set on return; HiliteMenu(0) clears it.
    gHilitedMenu = menu->id;
    const OpaqueGrafPtr previous = GetGrafPort();
    // Making the new port frees the previous pop-up's port.
    gMenuPort = std::make_unique<qorkit::KitPort>(gScreen.right - gScreen.left, gScreen.bottom - gScreen.top);
    SetGrafPort(reinterpret_cast<OpaqueGrafPtr>(gMenuPort.get()));
    SetTextFont(gMenuFont);
    SetTextSize(gMenuSize);
    Rect menuRect{0, 0, 0, 0};
    // chosen carries the starting item through the three set-up messages. It is then reset, so
    // only the choose messages during tracking can yield a choice.
    int16_t chosen = item;
    const Point at{top, left};
    menu->definition(2, menu, &menuRect, at, &chosen);
    menu->definition(3, menu, &menuRect, at, &chosen);
    menu->definition(0, menu, &menuRect, at, &chosen);
    chosen = 0;
    Point mouse = at;
    while (MouseStillDown()) {
        GetMousePoint(&mouse);
        menu->definition(1, menu, &menuRect, mouse, &chosen);
    }
    // One more read after the release takes the release position, since the last scripted position
    // stays. So even a script whose positions are all up gets one choose message.
    GetMousePoint(&mouse);
    menu->definition(1, menu, &menuRect, mouse, &chosen);
    SetGrafPort(previous);
    // Menu ID in the high 16 bits and item in the low 16 bits: menu 200 item 3 gives 0x00C80003.
    // An item of 0 or below answers 0.
    return chosen > 0 ? (int32_t(menu->id) << 16) | chosen : 0;
}

QOR_KIT_EXPORT void QOR_HOST_CALL SetMenuFont(int16_t font, int16_t size, int16_t* previousFont,
                                             int16_t* previousSize)
{
    if (previousFont != nullptr)
        *previousFont = gMenuFont;
    if (previousSize != nullptr)
        *previousSize = gMenuSize;
    gMenuFont = font;
    gMenuSize = size;
}

QOR_KIT_EXPORT uint8_t QOR_HOST_CALL GetScreenRectAt(Point point, Rect* screen)
{
    // Half-open bounds: with the default screen, point (v 480, h 0) is outside and answers 0 with
    // screen untouched.
    if (point.v < gScreen.top || point.v >= gScreen.bottom || point.h < gScreen.left || point.h >= gScreen.right)
        return 0;
    if (screen != nullptr)
        *screen = gScreen;
    return 1;
}

}  // extern "C"
