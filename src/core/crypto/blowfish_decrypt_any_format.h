#pragma once
// Decryption of whatever Crypto.BlowfishDecrypt may be handed: data that looks
// like the older "QBBlowfish" form (blowfish_older_format.h) is read as such,
// anything else as the padded form (blowfish_padded_format.h). Empty data
// decrypts to empty data.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/crypto/crypto_result.h"

namespace nb {

CryptoResult BlowfishDecryptAnyFormat(const std::vector<std::uint8_t>& data, std::string_view key);

}  // namespace nb
