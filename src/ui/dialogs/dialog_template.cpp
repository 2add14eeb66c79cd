/*
 * Builds an in-memory dialog template as a flat vector of 16-bit words. The constructor writes the
 * header, and each AddControl appends one item through BeginControl and EndControl, which also
 * raises the header's control count. Every item starts on a DWORD boundary, strings are
 * zero-terminated wide text, and a class given by atom is written as 0xFFFF followed by the atom.
 */
#include "ui/dialogs/dialog_template.h"

namespace nb {

namespace {
// Style and extended style take two words each, so the count is word 4.
const size_t kCountIndex = 4;  // the control count follows the two style words
}  // namespace

DialogTemplate::DialogTemplate(DWORD style, DWORD exStyle, short x, short y, short cx, short cy,
                               const std::string& title, WORD pointSize, const std::string& typeface) {
    AppendDword(style);
    AppendDword(exStyle);
    words_.push_back(0);  // control count, raised by AddControl
    // Negative coordinates keep their bit pattern through the cast.
    for (short value : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    AppendText(title);
    if (style & DS_SETFONT) {
        words_.push_back(pointSize);
        AppendText(typeface);
    }
}

void DialogTemplate::AddControl(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id,
                                WORD classAtom, const std::string& text) {
    BeginControl(style, exStyle, x, y, cx, cy, id);
    words_.push_back(0xFFFF);
    words_.push_back(classAtom);
    EndControl(text);
}

void DialogTemplate::AddControl(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id,
                                const std::string& className, const std::string& text) {
    BeginControl(style, exStyle, x, y, cx, cy, id);
    AppendText(className);
    EndControl(text);
}

void DialogTemplate::BeginControl(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id) {
    // The header or the previous item may end on an odd word, and each item must start on a DWORD
    // boundary.
    AlignToDword();
    AppendDword(style);
    AppendDword(exStyle);
    for (short value : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(id);
}

void DialogTemplate::EndControl(const std::string& text) {
    AppendText(text);
    words_.push_back(0);  // no creation data
    ++words_[kCountIndex];
}

void DialogTemplate::AppendText(const std::string& text) {
    if (!text.empty()) {
        // The first call counts the wide characters and the second converts them with the ANSI
        // code page. An empty string writes only the terminator, which the template reads as no
        // text.
        const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::vector<wchar_t> wide(static_cast<size_t>(length));
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
        for (wchar_t c : wide) words_.push_back(static_cast<WORD>(c));
    }
    words_.push_back(0);
}

void DialogTemplate::AppendDword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
}

void DialogTemplate::AlignToDword() {
    // The vector's storage is at least DWORD-aligned, so an even word count is too.
    if (words_.size() % 2 != 0) words_.push_back(0);
}

}  // namespace nb
