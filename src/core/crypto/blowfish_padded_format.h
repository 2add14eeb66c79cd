#pragma once
// The form every encrypting Crypto action writes: the Blowfish ECB ciphertext
// (engine word order) of the plaintext followed by p bytes of value p, where
// p = 8 - (length mod 8). So p is 1 to 8 and a plaintext of whole blocks gets
// a full block of eights. No header, no length, no checksum: the padding is
// the only thing a reader can check, and a wrong key usually breaks it.
//
// An empty plaintext encrypts to empty data and empty data decrypts to an
// empty plaintext, because the actions turn an empty source into an empty
// destination rather than into one block of padding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/crypto/crypto_result.h"

namespace nb {

// The number of padding bytes a plaintext of this length receives (1 to 8).
std::size_t BlowfishPaddingLength(std::size_t plainLength);

// The padding length found at the end of decrypted bytes; nullopt unless the
// last byte p is 1 to 8, at least p bytes are there and the last p bytes all
// equal p. Values above 8 are refused, since the encoder never writes them
// and accepting them would let more wrong-key results through.
std::optional<std::size_t> BlowfishPaddingFound(const std::uint8_t* plain, std::size_t size);

// Fails only for an empty key.
CryptoResult BlowfishEncryptPadded(const std::vector<std::uint8_t>& plain, std::string_view key);

// kEmptyKey; kIncompatibleBlowfishFile when the data is not whole blocks or
// its padding is wrong.
CryptoResult BlowfishDecryptPadded(const std::vector<std::uint8_t>& cipher, std::string_view key);

}  // namespace nb
