// The editor's frame. The modal view (the About screen, the program menu's list) gets every mouse and wheel event
// while it is set, and the frame stays alive while an event is handled (a command may close the editor), as in any
// frame; a press from the window system also gives the frame's window the keyboard focus first, so that the program
// name field gets its keys. GUI thread.
//
// The window system's input events hold the effect (EffectHold): a command may run a modal loop (a file dialog, a
// message box) in which the host closes the instance, and the effect is then freed once the event is handled.
#pragma once

#include "gui/CFrame.h"

class AudioEffect;

class MyFrame : public CFrame
{
public:
    // `effect` is held while input events are handled; null holds nothing.
    MyFrame(const CRect& size, VSTGUIEditorInterface* editor, AudioEffect* effect = nullptr);

    // The editor lets go of the frame: events that still reach it hold nothing.
    void forgetEffect() { effect_ = nullptr; }

    CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool platformOnMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) override;
    int32_t platformOnKeyDown(VstKeyCode& key) override;
    int32_t platformOnKeyUp(VstKeyCode& key) override;

    void setWantsFocusOnClick(bool wants) { wantsFocusOnClick_ = wants; }
    bool wantsFocusOnClick() const { return wantsFocusOnClick_; }

    QOR_GUI_TYPE(MyFrame, CFrame)

private:
    // Handles one event with the frame kept alive and the effect held; the hold ends first, so a close inside the
    // event frees the effect (and its editor lets go of this frame) while the frame is still alive.
    template <typename Handler>
    auto handleHeld(Handler handler) -> decltype(handler());

    AudioEffect* effect_;
    bool wantsFocusOnClick_ = true;
};
