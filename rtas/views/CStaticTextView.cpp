/*
 * Draws a view's text in its frame and provides helpers for the highlight and fore colours of
 * text-like views. The text and its justification come from the description or SetText, both
 * limited to 255 characters. DrawText sets the port's colours and text state from the view's own
 * accessors and draws through DrawTextBlock. It then restores each setting it changed. When
 * DrawTextBlock cuts lines itself, justification -1 is right, 1 is centred and other values start
 * at the left.
 */
#include "rtas/views/CStaticTextView.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/host/ToolboxServices.h"
#include "rtas/views/DescriptionParser.h"
#include "rtas/views/GroupReader.h"
#include "rtas/views/PlateColours.h"
#include "rtas/views/ViewRegistry.h"

#include <algorithm>

namespace rtas::views {

bool HighlightTextColour(int16_t colour, RGBColour* out)
{
    const int set = PlateSetForHighlight(colour);
    // A colour with no plate set reports false and leaves out untouched.
    if (set < 0)
        return false;
    *out = PlateColourSet(set)[4];
    return true;
}

void CStaticTextView::ReadDescription(DescriptionParser& parser)
{
    CCustomView::ReadDescription(parser);
    GroupReader group(parser.NextGroup());
    while (!group.AtEnd()) {
        // Texts and keywords may come in any order; a later text replaces an earlier one and a
        // later keyword overrides the justification.
        if (group.NextIs(kNodeText)) {
            fText = group.TakeText(255);
            continue;
        }
        const DescriptionNode& node = group.Take(kNodeKeyword);
        switch (node.value) {
        case kKeyLeft: fJustification = -2; break;
        case kKeyRight: fJustification = -1; break;
        case kKeyCenter: fJustification = 1; break;
        case kKeyDefault: fJustification = 0; break;
        // Any keyword other than the four justifications throws CDAEError.
        default: throw CDAEError(-7400);
        }
    }
}

void CStaticTextView::SetText(const std::string& text)
{
    // Cut before comparing, so a longer text whose first 255 characters match the current one
    // changes nothing.
    const std::string cut = text.substr(0, 255);
    if (cut == fText)
        return;
    fText = cut;
    // Without a port nothing is redrawn; with a parent, the parent updates the frame's area,
    // otherwise the view updates itself.
    if (GetPort() != nullptr) {
        if (GetParent() != nullptr)
            GetParent()->Update(&Frame());
        else
            Update(&Frame());
    }
}

void CStaticTextView::AdjustTextRect(Rect* r)
{
    r->top = int16_t(r->top + 3);
    r->left = int16_t(r->left + 1);
    r->bottom = int16_t(r->bottom - 3);
    r->right = int16_t(r->right - 3);
    // For a frame 0,0,30,100 (top, left, bottom, right) the insets give 3,1,27,97; height 24
    // exceeds 11, so both edges move down by (24 - 11) / 2 + 1 = 7 to 10,1,34,97; the last step
    // raises the top to 8.
    const int16_t height = int16_t(r->bottom - r->top);
    if (height > 11) {
        const int16_t shift = int16_t((height - 11) / 2 + 1);
        r->top = int16_t(r->top + shift);
        r->bottom = int16_t(r->bottom + shift);
    }
    r->top = int16_t(r->top - 2);
}

void CStaticTextView::DrawContent(const Rect& rect)
{
    DrawBackground(rect);
    DrawText(rect);
}

void CStaticTextView::DrawText(const Rect&)
{
    const Rect r = InsetRect(Frame(), 3, 3);
    RGBColour savedFore, savedBack, fore, back;
    ::GetForeColour(&savedFore);
    ::GetBackColour(&savedBack);
    int16_t font, size, face, mode;
    GetTextState(&font, &size, &face, &mode);
    // These are this view's colour accessors, so the colour chosen by TextForeColour is the one
    // drawn with.
    GetBackColor(&back);
    GetForeColor(&fore);
    SetBackColour(&back);
    SetForeColour(&fore);
    SetTextFont(GetTextFont());
    SetTextSize(GetTextSize());
    SetTextFace(GetTextFace());
    SetTextMode(1);
    DrawTextBlock(fText, r, fJustification);
    SetTextFont(font);
    SetTextSize(size);
    SetTextFace(face);
    SetTextMode(mode);
    SetForeColour(&savedFore);
    SetBackColour(&savedBack);
}

void CStaticTextView::DrawTextBlock(const std::string& text, const Rect& rect, int16_t justification)
{
    HostFontMetrics metrics{};
    GetFontMetrics(&metrics);
    const int32_t lineHeight = metrics.ascent + metrics.descent + metrics.leading;
    // A line is ascent plus descent plus leading; a rect at least that high is drawn in one host
    // text box.
    if (rect.bottom - rect.top >= lineHeight) {
        DrawTextBox(text.data(), int32_t(text.size()), &rect, justification);
        return;
    }
    // Less than one line high: whole lines from top - 2 while they fit, each cut to the width.
    int32_t top = rect.top - 2;
    size_t start = 0;
    // With a line height of 12 and a rect from 10 to 20, the first line spans 8 to 20, within 22,
    // and is drawn; the next would end at 32 and stops the loop.
    while (start < text.size() && top + lineHeight <= rect.bottom + 2) {
        size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        int16_t length = int16_t(std::min<size_t>(end - start, 255));
        const int16_t width = int16_t(rect.right - rect.left);
        // Characters are dropped from the end until the line fits the width, down to one
        // character.
        while (length > 1 && TextRunWidth(text.data() + start, length) > width)
            --length;
        const int16_t used = TextRunWidth(text.data() + start, length);
        const int16_t spare = int16_t(width - used);
        int16_t h = rect.left;
        if (justification == -1)
            h = int16_t(rect.left + spare);
        else if (justification == 1)
            h = int16_t(rect.left + spare / 2);
        const Rect band{int16_t(top), rect.left, int16_t(top + lineHeight), rect.right};
        // Each line's band is erased before its text is drawn on the baseline top plus ascent.
        EraseRectangle(&band);
        PenMoveTo(h, int16_t(top + metrics.ascent));
        DrawTextRun(text.data() + start, length);
        // The break character is skipped, so the next line starts after it.
        start = end < text.size() ? end + 1 : end;
        top += lineHeight;
    }
}

void TextForeColour(CCustomView& view, const RGBColour& inherited, RGBColour* colour)
{
    CPlugInView* parent = view.GetParent();
    // The highlight colour applies only when the parent is absent or enabled and the view is
    // highlighted with the control highlight on; a highlight without a plate set falls back to the
    // inherited colour.
    if ((parent == nullptr || parent->IsEnabled()) && view.IsControlHighlightOn() && view.IsHighlighted()) {
        int16_t highlight = 0;
        int32_t state = 0;
        std::string text;
        view.GetControlHighlight(&highlight, &state, &text);
        if (!HighlightTextColour(highlight, colour))
            *colour = inherited;
        return;
    }
    // Otherwise colour indices 1 and 4 get fixed blues and every other index inherits.
    if (view.GetColourIndex() == 1)
        *colour = RGBColour{0x0000, 0x6666, 0xFFFF};
    else if (view.GetColourIndex() == 4)
        *colour = RGBColour{0x0000, 0x0000, 0xAAAA};
    else
        *colour = inherited;
}

void CStaticTextView::GetForeColor(RGBColour* colour)
{
    RGBColour inherited;
    CCustomView::GetForeColor(&inherited);
    TextForeColour(*this, inherited, colour);
}

void CStaticTextView::GetClipboardText(std::string* text)
{
    char bytes[255];
    const int32_t length = GetScrap(HostFourCC("TEXT"), bytes, int32_t(sizeof bytes));
    // A zero or negative length gives an empty string; a longer answer is capped at the 255 bytes
    // read.
    if (length <= 0)
        text->clear();
    else
        text->assign(bytes, std::min<size_t>(size_t(length), sizeof bytes));
}

}  // namespace rtas::views
