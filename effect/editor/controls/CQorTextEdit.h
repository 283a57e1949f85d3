// The program name field: a text field that leaves the mouse wheel alone and always shows its own colours. GUI thread.
#pragma once

#include "gui/controls/CTextEdit.h"

class CQorTextEdit : public CTextEdit
{
public:
    using CTextEdit::CTextEdit;

    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override { return false; }

protected:
    // The field stands on an image of the panel (the strip's 12128) that may hold nothing at all, or anything: the
    // back colour and the frame are painted whatever it holds, so the dark text never lands on the panel's dark
    // recess.
    void drawBackground(CDrawContext* context) override
    {
        context->setFillColor(backColor_);
        context->drawRect(size_, kDrawFilled);
        if (!(style_ & kNoFrame)) {
            context->setFrameColor(frameColor_);
            context->setLineWidth(1);
            context->drawRect(size_, kDrawStroked);
        }
    }
};
