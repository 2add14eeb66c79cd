#include "core/crypto/blowfish_base64_text.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/crypto/base64.h"
#include "core/crypto/blowfish_padded_format.h"

namespace nb {

CCryptoTextResult BlowfishEncryptTextToBase64(std::string_view text, std::string_view key, std::size_t lineLength) {
    const CCryptoResult encrypted = BlowfishEncryptPadded(std::vector<std::uint8_t>(text.begin(), text.end()), key);
    if (!encrypted) return CCryptoTextResult::Fail(encrypted.error);
    return CCryptoTextResult::Ok(Base64Encode(encrypted.bytes, lineLength));
}

CCryptoTextResult BlowfishDecryptTextFromBase64(std::string_view base64, std::string_view key) {
    if (key.empty()) return CCryptoTextResult::Fail(ECryptoError::kEmptyKey);
    const CCryptoResult decoded = Base64Decode(base64);
    if (!decoded) return CCryptoTextResult::Fail(ECryptoError::kInvalidBase64String);
    const CCryptoResult decrypted = BlowfishDecryptPadded(decoded.bytes, key);
    if (!decrypted) return CCryptoTextResult::Fail(decrypted.error);
    return CCryptoTextResult::Ok(std::string(decrypted.bytes.begin(), decrypted.bytes.end()));
}

}  // namespace nb
