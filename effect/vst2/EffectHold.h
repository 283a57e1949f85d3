// Keeps an effect alive while work on its behalf is on the calling thread's stack. A file dialog or a message box runs
// a modal loop, and a host whose own windows stay usable meanwhile can close the instance (opcode 1) from inside it;
// freeing the effect there would leave every frame below the loop running on freed objects. Under a hold the close
// only marks the effect closed; the last hold to end frees it, once nothing of it is left on the stack.
//
// Holds are taken where the host or the window system enters the effect (the dispatcher, the editor window's events)
// and around each modal loop. Any thread; holds of different threads count together.
#pragma once

class AudioEffect;

class EffectHold
{
public:
    // A null effect holds nothing.
    explicit EffectHold(AudioEffect* effect);
    // The last hold of a closed effect frees it.
    ~EffectHold();
    EffectHold(const EffectHold&) = delete;
    EffectHold& operator=(const EffectHold&) = delete;

    // The host closed the effect while it was held. The holder then returns at once, touching nothing of the effect
    // or its editor: an outer hold frees them on its way out (or this one, when it is the outermost).
    bool closed() const;

private:
    AudioEffect* effect_;
};
