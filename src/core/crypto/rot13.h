#pragma once
// ROT13 as Crypto.Rot13 applies it: each English letter moves 13 places
// within its case; every other byte, including bytes above 127, is kept.
// Applying it twice gives the text back.
#include <string>
#include <string_view>

namespace nb {

std::string Rot13(std::string_view text);

}  // namespace nb
