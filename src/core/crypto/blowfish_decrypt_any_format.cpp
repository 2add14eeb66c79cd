/*
 * Picks the decryption by a signature check: data starting with the older header goes to the older
 * reader, and everything else, empty data included, goes to the padded reader.
 */
#include "core/crypto/blowfish_decrypt_any_format.h"

#include "core/crypto/blowfish_older_format.h"
#include "core/crypto/blowfish_padded_format.h"

namespace nb {

CryptoResult BlowfishDecryptAnyFormat(const std::vector<std::uint8_t>& data, std::string_view key) {
    if (IsOlderBlowfishFormat(data)) return BlowfishDecryptOlderFormat(data, key);
    return BlowfishDecryptPadded(data, key);
}

}  // namespace nb
