#pragma once
// Registry value data and its text form: binary as "0A FF 10", numbers in
// decimal, multi-strings joined with "|".
#include <cstdint>
#include <string>
#include <vector>

namespace nb {

std::string BinaryToText(const std::vector<unsigned char>& bytes);
// Trimmed, split at spaces, each piece read as hexadecimal; its low byte is kept.
std::vector<unsigned char> TextToBinary(const std::string& text);

// Unsigned decimal; conversion stops at the first non-digit.
std::uint32_t TextToDword(const std::string& text);

// The strings of a REG_MULTI_SZ block (each ended by a zero) joined with "|".
std::string MultiStringToText(const std::vector<char>& block);
// The text split at "|", each piece ended by a zero, plus the closing zero.
std::vector<char> TextToMultiString(const std::string& text);

}  // namespace nb
