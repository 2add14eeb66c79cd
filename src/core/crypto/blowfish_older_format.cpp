/*
 * Recognises and decrypts the older headered Blowfish form. IsOlderBlowfishFormat checks the
 * length and the signature. BlowfishDecryptOlderFormat checks these again, reads the stored
 * plaintext length and tests it against the ciphertext. It then decrypts the whole blocks and cuts
 * the result to that length.
 */
#include "core/crypto/blowfish_older_format.h"

#include <algorithm>
#include <optional>

#include "core/crypto/blowfish.h"

namespace nb {
namespace {

std::uint32_t ReadLittleEndian32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

}  // namespace

bool IsOlderBlowfishFormat(const std::vector<std::uint8_t>& data) {
    // The length is checked first, so std::equal never reads past the data; each signature char is
    // compared as an unsigned byte.
    return data.size() >= kOlderBlowfishHeaderSize &&
           std::equal(kOlderBlowfishSignature.begin(), kOlderBlowfishSignature.end(), data.begin(),
                      [](char expected, std::uint8_t actual) { return static_cast<std::uint8_t>(expected) == actual; });
}

CryptoResult BlowfishDecryptOlderFormat(const std::vector<std::uint8_t>& data, std::string_view key) {
    const std::optional<Blowfish> cipher = Blowfish::WithKey(key);
    // The key is checked before the header, so bad data given with an empty key reports kEmptyKey.
    if (!cipher) return CryptoResult::Fail(ECryptoError::kEmptyKey);
    if (!IsOlderBlowfishFormat(data)) return CryptoResult::Fail(ECryptoError::kInvalidBlowfishHeader);

    const std::size_t plainLength = ReadLittleEndian32(data.data() + kOlderBlowfishSignature.size());
    const std::size_t cipherLength = data.size() - kOlderBlowfishHeaderSize;
    // Refuses a stored length that is longer than the ciphertext or more than one block shorter
    // than it.
    if (cipherLength < plainLength || cipherLength - plainLength > Blowfish::kBlockSize) {
        return CryptoResult::Fail(ECryptoError::kInvalidBlowfishHeader);
    }
    // Rounds down to whole blocks, so 21 ciphertext bytes give 16 decrypted ones. With a stored
    // length of 20, the rounding leaves fewer bytes than that, and the data is refused.
    const std::size_t decryptedLength = cipherLength - cipherLength % Blowfish::kBlockSize;
    if (decryptedLength < plainLength) return CryptoResult::Fail(ECryptoError::kInvalidBlowfishHeader);

    const std::uint8_t* ciphertext = data.data() + kOlderBlowfishHeaderSize;
    std::vector<std::uint8_t> plain(ciphertext, ciphertext + decryptedLength);
    cipher->DecryptEcb(plain.data(), plain.size());
    plain.resize(plainLength);
    return CryptoResult::Ok(std::move(plain));
}

}  // namespace nb
