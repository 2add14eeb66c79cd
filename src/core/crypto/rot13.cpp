/*
 * Copies the text and passes each byte through RotateLetter, so the result always has the input's
 * length.
 */
#include "core/crypto/rot13.h"

namespace nb {
namespace {

char RotateLetter(char c) {
    // Example: 'x' gives ('x' - 'a' + 13) % 26 = 10, which is 'k'; the modulo wraps the last 13
    // letters back to the start.
    if (c >= 'a' && c <= 'z') return static_cast<char>('a' + (c - 'a' + 13) % 26);
    if (c >= 'A' && c <= 'Z') return static_cast<char>('A' + (c - 'A' + 13) % 26);
    return c;
}

}  // namespace

std::string Rot13(std::string_view text) {
    std::string rotated(text);
    for (char& c : rotated) c = RotateLetter(c);
    return rotated;
}

}  // namespace nb
