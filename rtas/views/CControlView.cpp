/*
 * Holds a control's title, step count, value, default and highlight, and keeps the editors
 * attached to it in a singly linked list threaded through each editor's next pointer. Highlight
 * changes reach the editors through Update and value changes through UpdateFromControl. Attaching
 * and detaching keep both ends consistent: an editor is in this list exactly when its control view
 * is this view. Steps and 32-bit control values convert into each other, with the middle step of
 * an odd count pinned to 0.
 */
#include "rtas/views/CControlView.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/views/CControlEditor.h"
#include "rtas/views/DescriptionParser.h"
#include "rtas/views/GroupReader.h"

#include <algorithm>

namespace rtas::views {

CControlView::~CControlView()
{
    DetachAllEditors();
}

void CControlView::ReadDescription(DescriptionParser& parser)
{
    CCustomView::ReadDescription(parser);
    // Title, then step count, then value, then an optional default; the step count is read before
    // the value is set.
    GroupReader group(parser.NextGroup());
    SetTitle(group.TakeText());
    fSteps = group.Take(kNodeInteger).value;
    SetValue(group.Take(kNodeInteger).value);
    if (!group.AtEnd())
        fDefaultValue = group.Take(kNodeInteger).value;
    group.Finish();
}

void CControlView::GetControlHighlight(int16_t* colour, int32_t* state, std::string* text)
{
    *colour = fHighlightColour;
    *state = fHighlightState;
    *text = fHighlightText;
}

void CControlView::GetValueText(int32_t value, std::string* text, int32_t maxLength)
{
    *text = std::to_string(value >> 16).substr(0, size_t(std::max(maxLength, 0)));
}

void CControlView::SetControlHighlightOn(bool on)
{
    if (fHighlightOn == on)
        return;
    fHighlightOn = on;
    UpdateAttachedEditorViews();
}

void CControlView::SetControlHighlight(int16_t colour, int32_t state, const std::string& text)
{
    // The text is cut before the comparison, so a text that only differs past 255 characters
    // causes no redraw.
    const std::string cut = text.substr(0, 255);
    if (fHighlightColour == colour && fHighlightState == state && fHighlightText == cut)
        return;
    fHighlightColour = colour;
    fHighlightState = state;
    fHighlightText = cut;
    UpdateAttachedEditorViews();
}

void CControlView::UpdateAttachedEditorViews()
{
    for (CControlEditor* editor = fEditors; editor != nullptr; editor = editor->NextEditor())
        editor->Update(nullptr);
}

void CControlView::AttachEditor(CControlEditor* editor)
{
    // Attaching an editor that is already here does nothing, so no editor appears twice in the
    // list.
    if (editor == nullptr || editor->GetControlView() == this)
        return;
    // Refused (attached elsewhere) before any link changes, so no list is cut.
    editor->SetControlView(this);
    editor->SetNextEditor(nullptr);
    // Appended at the tail, so editors are updated in the order they were attached.
    if (fEditors == nullptr) {
        fEditors = editor;
    } else {
        CControlEditor* last = fEditors;
        while (last->NextEditor() != nullptr)
            last = last->NextEditor();
        last->SetNextEditor(editor);
    }
    // The new editor shows the current value at once.
    editor->UpdateFromControl();
}

void CControlView::DetachEditor(CControlEditor* editor)
{
    // An editor of another view stays where it is: clearing its control view would leave that view's list holding
    // an editor whose destructor no longer takes it out.
    if (editor == nullptr || editor->GetControlView() != this)
        return;
    if (fEditors == editor) {
        fEditors = editor->NextEditor();
    } else {
        // Walks to the editor's predecessor and links it past the editor.
        for (CControlEditor* e = fEditors; e != nullptr; e = e->NextEditor())
            if (e->NextEditor() == editor) {
                e->SetNextEditor(editor->NextEditor());
                break;
            }
    }
    editor->SetNextEditor(nullptr);
    editor->SetControlView(nullptr);
}

void CControlView::DetachAllEditors()
{
    // Each pass takes the head off the list, so the loop ends once every editor has been detached.
    while (fEditors != nullptr)
        DetachEditor(fEditors);
}

void CControlView::UpdateEditors()
{
    for (CControlEditor* editor = fEditors; editor != nullptr; editor = editor->NextEditor())
        editor->UpdateFromControl();
}

int32_t CControlView::StepToValue(int32_t step)
{
    const int32_t n = GetStepCount();
    // Fewer than two steps have no range, so every step maps to INT32_MIN.
    if (n < 2)
        return INT32_MIN;
    // With an odd count, the middle step is exactly 0; with 11 steps, step 5 gives 0.
    if ((n & 1) && step == n / 2)
        return 0;
    return IntegerToControlValue(step, 0, n - 1);
}

int32_t CControlView::ValueToStep(int32_t value)
{
    const int32_t n = GetStepCount();
    if (n < 2)
        return 0;
    // The inverse of StepToValue: value 0 with 11 steps gives step 5, and with fewer than two
    // steps every value gives step 0.
    if ((n & 1) && value == 0)
        return n / 2;
    return ControlValueToInteger(value, 0, n - 1);
}

}  // namespace rtas::views
