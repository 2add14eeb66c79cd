#pragma once
// An edit control that takes its input through a mask. Mask characters:
// "#" a digit; "A" a letter or digit; "?" a letter; ">" a letter shown in
// upper case; "<" a letter shown in lower case; "&" any printable character;
// "." "," ":" "/" the locale's decimal, thousands, time and date separators;
// "\" makes the next character a literal; every other character is a
// literal. Typing skips literals; unfilled places show the prompt symbol.
#include <windows.h>

#include <string>
#include <vector>

namespace nb {

class MaskedInputDialog {
public:
    MaskedInputDialog(const std::string& mask, char promptSymbol);

    // Fills the places from the start with the characters that fit them.
    void SetData(const std::string& data);
    // Types one character at place `at` or the next free-form place after
    // it; returns the place after it, or -1 when the character does not fit.
    int Type(int at, char c);
    // Clears the place at `at` when it takes input.
    void Clear(int at);
    // The place after the last typed character: where typing goes on.
    int NextInputPlace() const;
    // The nearest place that takes input before `at`, or -1.
    int PreviousInputPlace(int at) const;

    std::string Displayed() const;  // literals, typed characters and prompt symbols
    std::string Data() const;       // only the typed characters

private:
    struct Place {
        char kind;     // 0 for a literal, else the mask character
        char literal;
        char typed;    // 0 while unfilled
    };
    static bool Fits(char kind, char c);
    std::vector<Place> places_;
    char prompt_;
};

// Makes the edit control take its input through `input`, which must outlive it.
void AttachMaskedInput(HWND edit, MaskedInputDialog& input);

}  // namespace nb
