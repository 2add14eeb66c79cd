/*
 * Narrows UTF-16 code units to single bytes: a unit below 0x100 becomes the byte of the same
 * value, and every other character becomes one '?'.
 */
#include "core/archive/utf16_to_code_page.h"

namespace nb {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string ConvertUtf16ToCodePage(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit < 0x100) {
            text.push_back(static_cast<char>(static_cast<unsigned char>(unit)));
            continue;
        }
        // A high surrogate followed by a low one is a single character, so both units are consumed
        // together: D83D DE00 yields one '?'. A lone surrogate yields its own '?'.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            ++i;
        }
        text.push_back('?');
    }
    return text;
}

}  // namespace nb
