/*
 * Shows a control's value text in a static text subview and lets the user edit it in a host text
 * edit field laid over that subview. UpdateFromControl refreshes the shown text, and any open
 * field, from the control view. BeginEditing opens the field and saves the port's colours.
 * EndEditing parses the typed text back into a value and disposes of the field. fEdit is non-null
 * only between those two calls, and fChanged decides whether typed text is parsed.
 */
#include "rtas/views/CTextControlEditor.h"

#include "rtas/views/CControlView.h"
#include "rtas/views/CStaticTextView.h"

#include <string>

namespace rtas::views {

void CTextControlEditor::ConnectSubViews()
{
    // The subview with ID 'text' is sized to the whole editor before the base connects its own
    // subviews.
    fTextView = dynamic_cast<CStaticTextView*>(FindViewByID(0x74657874));  // 'text'
    if (fTextView != nullptr)
        fTextView->SetFrame(Frame());
    CTextEditEditor::ConnectSubViews();
}

void CTextControlEditor::DisconnectSubViews()
{
    CTextEditEditor::DisconnectSubViews();
    fTextView = nullptr;
}

void CTextControlEditor::UpdateFromControl()
{
    std::string text;
    if (CControlView* view = GetControlView())
        view->GetValueText(view->GetValue(), &text, 255);
    // Without a control view the text is empty; a text equal to the one shown causes no redraw.
    if (fTextView == nullptr || text == fTextView->GetText())
        return;
    fTextView->SetText(text);
    if (fEdit != nullptr) {
        // An open field gets the new text fully selected.
        TextEditSetText(fEdit, text.data(), int32_t(text.size()));
        TextEditSelectAll(fEdit);
        if (GetPort() != nullptr) {
            ScopedDrawing drawing(*this, nullptr);
            TextEditUpdate(fEdit, &Frame());
        }
    }
}

void CTextControlEditor::BeginEditing()
{
    if (fTextView == nullptr || fEdit != nullptr)
        return;
    int16_t font, size, face, mode;
    // The text view's font settings are put in the port while the field is created, and the
    // earlier state is restored at the end.
    GetTextState(&font, &size, &face, &mode);
    SetTextFont(fTextView->GetTextFont());
    SetTextSize(fTextView->GetTextSize());
    SetTextFace(fTextView->GetTextFace());
    SetTextMode(2);
    Rect r = fTextView->Frame();
    fTextView->AdjustTextRect(&r);
    Rect visible;
    GetVisibleRect(&visible);
    // The field covers the text view's frame adjusted as for drawing its text, cut to the visible
    // area.
    r = SectRects(r, visible);
    ::GetForeColour(&fSavedFore);
    ::GetBackColour(&fSavedBack);
    fEdit = NewTextEdit(&r);
    // The field shows its text flush right; editing keeps it where it stands.
    TextEditSetAlignment(fEdit, -1);
    fTextView->SetHighlighted(true);
    const std::string& text = fTextView->GetText();
    TextEditSetText(fEdit, text.data(), int32_t(text.size()));
    TextEditSelectAll(fEdit);
    TextEditActivate(fEdit, 1);
    fChanged = false;
    Update(nullptr);
    SetTextFont(font);
    SetTextSize(size);
    SetTextFace(face);
    SetTextMode(mode);
}

void CTextControlEditor::EndEditing(bool accept)
{
    if (fEdit == nullptr)
        return;
    if (GetPort() != nullptr) {
        char typed[30];
        // At most 30 typed characters are read.
        const int32_t length = TextEditGetText(fEdit, typed, int32_t(sizeof typed));
        CControlView* view = GetControlView();
        bool parsed = false;
        // Only non-empty, changed and accepted text is parsed, and only with a control view;
        // otherwise, or when parsing fails, the control's current text is shown again.
        if (length > 0 && fChanged && accept && view != nullptr) {
            int32_t value = 0;
            const std::string text(typed, size_t(std::min<int32_t>(length, int32_t(sizeof typed))));
            if (view->ValueFromText(&value, text) == 0) {
                SetValue(value);
                parsed = true;
            }
        }
        if (!parsed)
            UpdateFromControl();
        SetForeColour(&fSavedFore);
        SetBackColour(&fSavedBack);
    }
    // The field is disposed even without a port, in which case parsing and colour restoring are
    // skipped.
    DisposeTextEdit(fEdit);
    fEdit = nullptr;
    fChanged = false;
    if (fTextView != nullptr)
        fTextView->SetHighlighted(false);
}

void CTextControlEditor::Draw(const Rect& rect)
{
    // Children are drawn first, each clipped to the update rect, so the field drawn by DrawContent
    // lies over them.
    for (CPlugInView* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
        const Rect part = SectRects(child->Frame(), rect);
        if (!IsEmptyRect(part))
            child->Draw(part);
    }
    DrawContent(rect);
}

void CTextControlEditor::DrawContent(const Rect& rect)
{
    if (fEdit != nullptr && IsActive())
        TextEditUpdate(fEdit, &rect);
}

}  // namespace rtas::views
