/*
 * Routes a control view's value traffic to one control of an effect instance. Each request goes to
 * fInstance at fIndex while the view is bound, and to CControlView's own handling while it is not.
 * Step count, default and value also fall back to the base whenever the instance answers with a
 * nonzero status. Texts cross to the instance as length-prefixed byte strings of at most 255
 * characters. AttachToControl switches the binding and first saves the outgoing control's value
 * into the view.
 */
#include "rtas/views/CProcessControlView.h"

#include "rtas/framework/CEffectProcess.h"
#include "rtas/framework/CProcess.h"
#include "rtas/framework/ModuleState.h"

#include <algorithm>
#include <cstring>

namespace rtas::views {

int32_t CProcessControlView::GetStepCount()
{
    int32_t steps = 0;
    // A nonzero status from the instance counts as failure, and the base's own step count is used
    // instead.
    if (fInstance == nullptr || fInstance->GetControlNumSteps(fIndex, &steps) != 0)
        return CControlView::GetStepCount();
    return steps;
}

int32_t CProcessControlView::GetDefaultValue()
{
    int32_t value = 0;
    if (fInstance == nullptr || fInstance->GetControlDefaultValue(fIndex, &value) != 0)
        return CControlView::GetDefaultValue();
    return value;
}

int32_t CProcessControlView::GetValue()
{
    int32_t value = 0;
    if (fInstance == nullptr || fInstance->GetControlValue(fIndex, &value) != 0)
        return CControlView::GetValue();
    return value;
}

void CProcessControlView::SetValue(int32_t value)
{
    // The value is stored in the view even while bound, so the view holds it whether or not an
    // instance takes it.
    StoreValue(value);
    if (fInstance != nullptr)
        fInstance->SetControlValue(fIndex, value);
}

void CProcessControlView::GetValueText(int32_t value, std::string* text, int32_t maxLength)
{
    if (fInstance == nullptr) {
        CControlView::GetValueText(value, text, maxLength);
        return;
    }
    // The control's own text at the length asked (the host's surface routine takes 100 off long requests; an
    // editor is no surface).
    unsigned char answer[256] = {0};
    // Clamped to 0..255 because byte 0 of answer holds the count and at most 255 characters follow
    // it; a request of 300 asks for 255.
    const int32_t length = std::clamp(maxLength, 0, 255);
    fInstance->GetControlValueText(fIndex, value, length, answer);
    // answer[0] is the count and the characters start at answer + 1; the count is capped at the
    // length asked, so an answer of 9 characters for a request of 5 yields 5.
    text->assign(reinterpret_cast<const char*>(answer + 1), std::min<size_t>(answer[0], size_t(length)));
}

int32_t CProcessControlView::ValueFromText(int32_t* value, const std::string& text)
{
    if (fInstance == nullptr)
        return CControlView::ValueFromText(value, text);
    unsigned char pascal[256] = {0};
    // Longer text is cut to 255 characters, the most the single length byte in pascal[0] can
    // count.
    const size_t length = std::min<size_t>(text.size(), 255);
    pascal[0] = uint8_t(length);
    std::memcpy(pascal + 1, text.data(), length);
    // The instance's status is returned unchanged; CTextControlEditor::EndEditing takes 0 as a
    // parsed value.
    return fInstance->GetControlValueFromText(fIndex, pascal, value);
}

void CProcessControlView::IsValidTextChar(char character, bool* answer)
{
    if (fInstance == nullptr) {
        CControlView::IsValidTextChar(character, answer);
        return;
    }
    *answer = fInstance->IsValidControlCharacter(fIndex, uint8_t(character));
}

void CProcessControlView::TouchControl()
{
    if (fInstance != nullptr)
        fInstance->TouchControl(fIndex);
}

void CProcessControlView::ReleaseControl()
{
    if (fInstance != nullptr)
        fInstance->ReleaseControl(fIndex);
}

void CProcessControlView::Idle(int32_t argument)
{
    if (fInstance != nullptr)
        fInstance->HandleIdleEvent();
    // The host callback runs only when the host supplies one, after the instance's idle work and
    // before the base's.
    if (HostComponentCallback callback = rtas::GetHostCallback())
        callback(16, nullptr, nullptr);
    CControlView::Idle(argument);
}

void CProcessControlView::AttachToControl(CProcess* instance, int32_t index, bool notify)
{
    // The last value the bound control had stays with the view.
    if (fInstance != nullptr)
        StoreValue(GetValue());
    // Only an effect instance keeps controls; any other instance leaves the view unbound.
    fInstance = dynamic_cast<CEffectProcess*>(instance);
    // The index is kept only while bound, so an unbound view reports index 0.
    fIndex = fInstance != nullptr ? index : 0;
    if (fInstance != nullptr) {
        int32_t value = 0;
        // If the read fails, the value saved from the previous control stays.
        if (fInstance->GetControlValue(index, &value) == 0)
            StoreValue(value);
    }
    if (notify)
        UpdateEditors();
}

}  // namespace rtas::views
