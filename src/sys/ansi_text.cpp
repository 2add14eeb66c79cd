/*
 * Converts between the system code page and UTF-16 in two calls: ask for the size, then convert
 * into a buffer of that size.
 */
#include "sys/ansi_text.h"

#include <windows.h>

namespace nb {

std::wstring AnsiToWide(const std::string& text) {
    // The size counts the terminator, so 1 means an empty text and 0 a failed conversion; both
    // give "".
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], size);
    wide.resize(static_cast<std::size_t>(size - 1));
    return wide;
}

std::string WideToAnsi(const wchar_t* text) {
    if (!text) return std::string();
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], size, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(size - 1));
    return narrow;
}

}  // namespace nb
