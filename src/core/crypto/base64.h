#pragma once
// Base64 with the standard alphabet (A-Z, a-z, 0-9, "+", "/") and "="
// padding, as the Crypto actions and the encrypted-string actions use it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/crypto/crypto_result.h"

namespace nb {

inline constexpr std::size_t kBase64DefaultLineLength = 76;

// The encoder puts CR LF before the next character whenever the current line
// already holds lineLength characters, so the text never ends with a line
// break; lineLength 0 writes a single line.
std::string Base64Encode(const std::uint8_t* data, std::size_t size,
                         std::size_t lineLength = kBase64DefaultLineLength);
std::string Base64Encode(const std::vector<std::uint8_t>& bytes, std::size_t lineLength = kBase64DefaultLineLength);

// The decoder skips tab, LF, CR and space anywhere. Failures:
// kInvalidBase64String for any other character outside the alphabet and "=";
// kBase64DecodingFailed when the characters do not form whole groups: a last
// group of a single character, "=" that does not complete a group of four or
// that is followed by more data. A last group of two or three characters
// without its "=" is accepted, and so are unused low bits in the last
// character (they are ignored), as most encoders and decoders do.
CryptoResult Base64Decode(std::string_view text);

}  // namespace nb
