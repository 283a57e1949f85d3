// Shows a parameter of the hosted effect through the effect's own display texts. A value's text is the one the effect
// gives for that exact value, asked through the query the delegate was made with; the row of cells probed at 101
// evenly spaced values (cell d holds the text at d / 100) answers when no query can (no effect loaded), and turns
// texts back into values.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "aax/library/AAX_CString.h"
#include "aax/library/AAX_IDisplayDelegate.h"

// One row of the processor's text cache: 101 cells of at most 16 characters and their terminating NUL.
constexpr int32_t kVSTTextCells = 101;
constexpr size_t kVSTTextCellBytes = 17;
typedef char VSTTextCell[kVSTTextCellBytes];

// The effect's text of one exact value, at most 16 characters; false when there is no effect to ask. Called on the
// host thread that asks for the text.
using VSTValueTextQuery = std::function<bool(float value, std::string& text)>;

template <typename T>
class AAX_CVSTDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    // The row (and whatever the query reaches) is the processor's and outlives every parameter that shows it.
    explicit AAX_CVSTDisplayDelegate(const VSTTextCell* row, VSTValueTextQuery query = {})
        : row_(row), query_(std::move(query))
    {
    }

    AAX_CVSTDisplayDelegate* Clone() const override { return new AAX_CVSTDisplayDelegate(*this); }

    // The effect's texts have their own width: the maximum length is not applied.
    bool ValueToString(T value, int32_t maxLength, AAX_CString* text) const override
    {
        return ValueToString(value, text);
    }
    // The effect's own text of the value; without an effect, the nearest cell (the texts were probed at whole
    // hundredths, and truncating would show the text of the hundredth below for about half of all values). Values
    // that round outside the cells (and NaN) show the empty text.
    bool ValueToString(T value, AAX_CString* text) const override
    {
        text->Set("");
        const double scaled = std::floor(double(value) * 100.0 + 0.5);
        const bool normalised = double(value) >= 0.0 && double(value) <= 1.0;
        std::string exact;
        if (normalised && query_ && query_(float(value), exact))
            text->Set(exact.substr(0, kVSTTextCellBytes - 1).c_str());
        else if (row_ && scaled >= 0.0 && scaled < kVSTTextCells)
            text->Set(cellText(static_cast<int32_t>(scaled)).c_str());
        return true;
    }
    // A text converts to the value of the first cell that shows it; a text the effect never shows is refused.
    bool StringToValue(const AAX_CString& text, T* value) const override
    {
        if (!row_)
            return false;
        for (int32_t d = 0; d < kVSTTextCells; ++d)
            if (cellText(d) == text.StdString()) {
                *value = static_cast<T>(d * 0.01);
                return true;
            }
        return false;
    }

private:
    // A cell's text, never past its 17 bytes even when its NUL is missing.
    std::string cellText(int32_t d) const
    {
        const char* cell = row_[d];
        return std::string(cell, strnlen(cell, kVSTTextCellBytes));
    }

    const VSTTextCell* row_;
    VSTValueTextQuery query_;
};
