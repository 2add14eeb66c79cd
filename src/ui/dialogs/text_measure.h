#pragma once
// How much room a text takes in a control's font, for dialogs that fit
// themselves to their texts.
#include <windows.h>

#include <string>

namespace nb {

struct TextBlockSize {
    int width = 0;       // the widest line
    int height = 0;      // lines times the line height
    int lines = 0;
    int lineHeight = 0;
};

// Lines end at LF (a CR before it is dropped); an empty text is one line.
TextBlockSize MeasureTextBlock(HWND control, const std::string& text);

// The width of one line of text in the control's font.
int MeasureTextWidth(HWND control, const std::string& text);

}  // namespace nb
