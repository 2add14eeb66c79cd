/*
 * Combines the padded Blowfish form with Base64 for text. Encryption pads and encrypts the text's
 * bytes and then encodes them; decryption decodes first and then decrypts and removes the padding.
 */
#include "core/crypto/blowfish_base64_text.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/crypto/base64.h"
#include "core/crypto/blowfish_padded_format.h"

namespace nb {

CryptoTextResult BlowfishEncryptTextToBase64(std::string_view text, std::string_view key, std::size_t lineLength) {
    // The text's chars are taken as raw bytes, so neither direction converts between code pages.
    const CryptoResult encrypted = BlowfishEncryptPadded(std::vector<std::uint8_t>(text.begin(), text.end()), key);
    if (!encrypted) return CryptoTextResult::Fail(encrypted.error);
    return CryptoTextResult::Ok(Base64Encode(encrypted.bytes, lineLength));
}

CryptoTextResult BlowfishDecryptTextFromBase64(std::string_view base64, std::string_view key) {
    // Checked before decoding, so an empty key is reported even when the Base64 is also bad.
    if (key.empty()) return CryptoTextResult::Fail(ECryptoError::kEmptyKey);
    const CryptoResult decoded = Base64Decode(base64);
    // Both of the decoder's failure codes become kInvalidBase64String here.
    if (!decoded) return CryptoTextResult::Fail(ECryptoError::kInvalidBase64String);
    const CryptoResult decrypted = BlowfishDecryptPadded(decoded.bytes, key);
    if (!decrypted) return CryptoTextResult::Fail(decrypted.error);
    return CryptoTextResult::Ok(std::string(decrypted.bytes.begin(), decrypted.bytes.end()));
}

}  // namespace nb
