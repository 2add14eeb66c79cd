/*
 * Writes and reads the padded Blowfish form. Encryption appends the padding to a copy and encrypts
 * all its blocks in place. Decryption decrypts a copy, checks the padding with
 * BlowfishPaddingFound and drops it.
 */
#include "core/crypto/blowfish_padded_format.h"

#include "core/crypto/blowfish.h"

namespace nb {

std::size_t BlowfishPaddingLength(std::size_t plainLength) {
    // The result is always 1 to 8 and never 0: 13 bytes get 3 and 16 bytes get 8, so the last byte
    // always gives the padding length.
    return Blowfish::kBlockSize - plainLength % Blowfish::kBlockSize;
}

std::optional<std::size_t> BlowfishPaddingFound(const std::uint8_t* plain, std::size_t size) {
    if (size == 0) return std::nullopt;
    const std::size_t padding = plain[size - 1];
    // The check padding > size keeps the start index size - padding from wrapping, for example
    // when the last byte is 5 in a 3-byte buffer.
    if (padding == 0 || padding > Blowfish::kBlockSize || padding > size) return std::nullopt;
    for (std::size_t i = size - padding; i < size; ++i) {
        if (plain[i] != padding) return std::nullopt;
    }
    return padding;
}

CryptoResult BlowfishEncryptPadded(const std::vector<std::uint8_t>& plain, std::string_view key) {
    const std::optional<Blowfish> cipher = Blowfish::WithKey(key);
    if (!cipher) return CryptoResult::Fail(ECryptoError::kEmptyKey);
    // An empty plaintext returns before any padding is added, so it stays empty instead of
    // becoming a block of eights; the key has already been checked.
    if (plain.empty()) return CryptoResult::Ok({});

    std::vector<std::uint8_t> data = plain;
    const std::size_t padding = BlowfishPaddingLength(plain.size());
    data.insert(data.end(), padding, static_cast<std::uint8_t>(padding));
    cipher->EncryptEcb(data.data(), data.size());
    return CryptoResult::Ok(std::move(data));
}

CryptoResult BlowfishDecryptPadded(const std::vector<std::uint8_t>& cipherText, std::string_view key) {
    const std::optional<Blowfish> cipher = Blowfish::WithKey(key);
    if (!cipher) return CryptoResult::Fail(ECryptoError::kEmptyKey);
    if (cipherText.empty()) return CryptoResult::Ok({});
    // A length that is not a multiple of 8 cannot come from the encoder.
    if (cipherText.size() % Blowfish::kBlockSize != 0) {
        return CryptoResult::Fail(ECryptoError::kIncompatibleBlowfishFile);
    }

    std::vector<std::uint8_t> data = cipherText;
    cipher->DecryptEcb(data.data(), data.size());
    const std::optional<std::size_t> padding = BlowfishPaddingFound(data.data(), data.size());
    if (!padding) return CryptoResult::Fail(ECryptoError::kIncompatibleBlowfishFile);
    // Sixteen decrypted bytes ending in 03 03 03 give 13 bytes.
    data.resize(data.size() - *padding);
    return CryptoResult::Ok(std::move(data));
}

}  // namespace nb
