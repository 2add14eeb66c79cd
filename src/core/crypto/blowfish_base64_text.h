#pragma once
// Blowfish for script strings: the padded form (blowfish_padded_format.h)
// carried as Base64 text, as Crypto.BlowfishEncryptString and
// Crypto.BlowfishDecryptString exchange it with scripts.
#include <cstddef>
#include <string_view>

#include "core/crypto/crypto_result.h"

namespace nb {

// The Base64 text of the encrypted bytes of the text, broken into lines of
// lineLength characters (0: one line). An empty text gives "". Fails only
// for an empty key.
CryptoTextResult BlowfishEncryptTextToBase64(std::string_view text, std::string_view key, std::size_t lineLength = 0);

// The text back. kEmptyKey; kInvalidBase64String for any text that does not
// decode as Base64 (the string action knows only that one code for it);
// kIncompatibleBlowfishFile when the decoded bytes are not whole blocks or
// their padding is wrong, usually a wrong key.
CryptoTextResult BlowfishDecryptTextFromBase64(std::string_view base64, std::string_view key);

}  // namespace nb
