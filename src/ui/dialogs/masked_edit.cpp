/*
 * Keeps a masked entry as a row of places, one per shown character, and drives an edit control
 * through a window subclass. The constructor turns the mask into places, Type, Clear and SetData
 * change them, and Displayed and Data read them back. MaskedEditProc takes over typing, deletion
 * and setting text. It works out the place from the caret, which lines up because Displayed gives
 * exactly one character per place, and redraws through Show.
 */
#include "ui/dialogs/masked_edit.h"

#include "sys/ansi_text.h"

#include <commctrl.h>

#include <cctype>

namespace nb {

namespace {

constexpr UINT_PTR kMaskSubclassId = 2;

char LocaleSeparator(LCTYPE type, char fallback) {
    char text[8] = {};
    // The returned count includes the terminator, so more than 1 means a non-empty separator. Only
    // its first character is used, and a failed or empty lookup gives the fallback.
    return ::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) > 1 ? text[0] : fallback;
}

bool IsMaskKind(char c) { return c == '#' || c == 'A' || c == '?' || c == '>' || c == '<' || c == '&'; }

}  // namespace

// A zero prompt symbol falls back to a space.
MaskedInputDialog::MaskedInputDialog(const std::string& mask, char promptSymbol) : prompt_(promptSymbol ? promptSymbol : ' ') {
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        // A backslash at the very end has nothing to escape and becomes a literal backslash below.
        if (c == '\\' && i + 1 < mask.size()) {
            places_.push_back({0, mask[++i], 0});
        } else if (IsMaskKind(c)) {
            places_.push_back({c, 0, 0});
        } else if (c == '.') {
            places_.push_back({0, LocaleSeparator(LOCALE_SDECIMAL, '.'), 0});
        } else if (c == ',') {
            places_.push_back({0, LocaleSeparator(LOCALE_STHOUSAND, ','), 0});
        } else if (c == ':') {
            places_.push_back({0, LocaleSeparator(LOCALE_STIME, ':'), 0});
        } else if (c == '/') {
            places_.push_back({0, LocaleSeparator(LOCALE_SDATE, '/'), 0});
        } else {
            places_.push_back({0, c, 0});
        }
    }
}

bool MaskedInputDialog::Fits(char kind, char c) {
    const auto u = static_cast<unsigned char>(c);
    switch (kind) {
        case '#': return std::isdigit(u) != 0;
        case 'A': return std::isalnum(u) != 0;
        case '?':
        case '>':
        case '<': return std::isalpha(u) != 0;
        // Accepts any byte from space upward except DEL, high ANSI characters included.
        case '&': return u >= 0x20 && u != 0x7F;
        default: return false;
    }
}

void MaskedInputDialog::SetData(const std::string& data) {
    for (Place& place : places_) place.typed = 0;
    int at = 0;
    for (char c : data) {
        // Characters that do not fit the next place are dropped. With mask "(###)" and prompt "_",
        // the data "1a2" fills places 1 and 2 and shows "(12_)".
        const int next = Type(at, c);
        if (next >= 0) at = next;
    }
}

int MaskedInputDialog::Type(int at, char c) {
    for (int i = at < 0 ? 0 : at; i < static_cast<int>(places_.size()); ++i) {
        Place& place = places_[static_cast<size_t>(i)];
        if (place.kind == 0) continue;  // typing skips literals
        // Only the first input place at or after `at` is tried; a character that does not fit is
        // not tried further on.
        if (!Fits(place.kind, c)) return -1;
        const auto u = static_cast<unsigned char>(c);
        place.typed = place.kind == '>' ? static_cast<char>(std::toupper(u))
                      : place.kind == '<' ? static_cast<char>(std::tolower(u))
                                          : c;
        // Example: with mask "(###)", Type(0, '5') skips the literal at 0, fills place 1 and
        // returns 2.
        return i + 1;
    }
    return -1;
}

void MaskedInputDialog::Clear(int at) {
    if (at >= 0 && at < static_cast<int>(places_.size())) places_[static_cast<size_t>(at)].typed = 0;
}

int MaskedInputDialog::NextInputPlace() const {
    int after = 0;
    for (int i = 0; i < static_cast<int>(places_.size()); ++i)
        if (places_[static_cast<size_t>(i)].typed) after = i + 1;
    return after;
}

int MaskedInputDialog::PreviousInputPlace(int at) const {
    for (int i = at - 1; i >= 0; --i)
        if (places_[static_cast<size_t>(i)].kind != 0) return i;
    return -1;
}

std::string MaskedInputDialog::Displayed() const {
    std::string text;
    for (const Place& place : places_) text += place.kind == 0 ? place.literal : place.typed ? place.typed : prompt_;
    return text;
}

std::string MaskedInputDialog::Data() const {
    std::string text;
    for (const Place& place : places_)
        if (place.kind != 0 && place.typed) text += place.typed;
    return text;
}

namespace {

char CharacterOf(HWND edit, WPARAM wParam) {
    if (!::IsWindowUnicode(edit) || wParam < 0x80) return static_cast<char>(wParam);
    const wchar_t wide[2] = {static_cast<wchar_t>(wParam), 0};
    const std::string narrow = WideToAnsi(wide);
    // A wide character with no single-byte ANSI form comes back as '?'.
    return narrow.size() == 1 ? narrow[0] : '?';
}

// A subclassed window may have become a Unicode window: its messages then
// carry wide texts and characters, whatever the window was made with.
void Show(HWND edit, const MaskedInputDialog& input, int caret) {
    // The text is sent straight to DefSubclassProc, so the WM_SETTEXT case below does not catch it
    // and read it back as typed input.
    const std::string text = input.Displayed();
    if (::IsWindowUnicode(edit)) {
        const std::wstring wide = AnsiToWide(text);
        ::DefSubclassProc(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    } else {
        ::DefSubclassProc(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::DefSubclassProc(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
}

int Caret(HWND edit) {
    DWORD start = 0;
    ::DefSubclassProc(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

LRESULT CALLBACK MaskedEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto& input = *reinterpret_cast<MaskedInputDialog*>(data);
    switch (message) {
        case WM_CHAR: {
            const char c = CharacterOf(edit, wParam);
            if (c == '\b') {
                // Backspace clears the nearest input place before the caret, skips literals and
                // leaves the caret on the cleared place.
                const int place = input.PreviousInputPlace(Caret(edit));
                if (place >= 0) {
                    input.Clear(place);
                    Show(edit, input, place);
                }
                return 0;
            }
            if (static_cast<unsigned char>(c) < 0x20) break;  // Enter, Escape, Tab: the dialog's
            const int next = input.Type(Caret(edit), c);
            // A character that does not fit leaves the text and caret as they were.
            if (next >= 0) Show(edit, input, next);
            else ::MessageBeep(MB_OK);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_DELETE) {
                // Delete clears the place at the caret if that place takes input, and the caret
                // stays where it is.
                const int at = Caret(edit);
                input.Clear(at);
                Show(edit, input, at);
                return 0;
            }
            break;
        case WM_SETTEXT:  // text given from outside is taken as typed input
            if (!lParam) input.SetData("");
            else if (::IsWindowUnicode(edit)) input.SetData(WideToAnsi(reinterpret_cast<const wchar_t*>(lParam)));
            else input.SetData(reinterpret_cast<const char*>(lParam));
            Show(edit, input, 0);
            return TRUE;
        // Clipboard edits are swallowed, so the text changes only through the cases above.
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
            return 0;
        // The subclass is removed on the window's last message, before the window is gone.
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(edit, MaskedEditProc, kMaskSubclassId);
            break;
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void AttachMaskedInput(HWND edit, MaskedInputDialog& input) {
    ::SetWindowSubclass(edit, MaskedEditProc, kMaskSubclassId, reinterpret_cast<DWORD_PTR>(&input));
    // The caret starts after the last typed character.
    Show(edit, input, input.NextInputPlace());
}

}  // namespace nb
