/*
 * Passes each window-system input event of the frame through handleHeld, which keeps the frame
 * alive with remember and forget and holds the effect with an EffectHold while the CFrame handler
 * runs. A mouse press first gives the window keyboard focus when wantsFocusOnClick_ is set.
 */
#include "effect/editor/controls/MyFrame.h"

#include "effect/vst2/EffectHold.h"

MyFrame::MyFrame(const CRect& size, VSTGUIEditorInterface* editor, AudioEffect* effect)
    : CFrame(size, editor), effect_(effect)
{
}

template <typename Handler>
auto MyFrame::handleHeld(Handler handler) -> decltype(handler())
{
    remember();
    // The handler's result type must be default-constructible, since the result is assigned inside
    // the hold's scope.
    decltype(handler()) result;
    {
        // The hold ends with this scope, before forget, so the effect may be freed while the frame
        // is still referenced.
        const EffectHold hold(effect_);
        result = handler();
    }
    // May free the frame: nothing of it is touched after this.
    forget();
    return result;
}

CMouseEventResult MyFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons)
{
    return handleHeld([&] {
        // Focus is taken before the press is handled, so a field hit by the press can receive
        // keys.
        if (wantsFocusOnClick_)
            if (IPlatformFrame* window = getPlatformFrame())
                window->takeFocus();
        return CFrame::platformOnMouseDown(where, buttons);
    });
}

CMouseEventResult MyFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons)
{
    return handleHeld([&] { return CFrame::platformOnMouseUp(where, buttons); });
}

CMouseEventResult MyFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons)
{
    return handleHeld([&] { return CFrame::platformOnMouseMoved(where, buttons); });
}

bool MyFrame::platformOnMouseWheel(const CPoint& where, float distance, const CButtonState& buttons)
{
    return handleHeld([&] { return CFrame::platformOnMouseWheel(where, distance, buttons); });
}

int32_t MyFrame::platformOnKeyDown(VstKeyCode& key)
{
    return handleHeld([&] { return CFrame::platformOnKeyDown(key); });
}

int32_t MyFrame::platformOnKeyUp(VstKeyCode& key)
{
    return handleHeld([&] { return CFrame::platformOnKeyUp(key); });
}
