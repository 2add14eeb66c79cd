#pragma once
// The older encrypted-file form, still read (never written) by
// Crypto.BlowfishDecrypt:
//   offset 0, 10 bytes: the signature "QBBlowfish" (ASCII, no terminator)
//   offset 10, 4 bytes: the plaintext length L, unsigned little-endian
//   offset 14, n bytes: the ciphertext (engine word order), n - L in 0..8
// The decrypted bytes are cut to L; their filler is not checked, so a wrong
// key yields garbage rather than a failure in this form.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/crypto/crypto_result.h"

namespace nb {

inline constexpr std::string_view kOlderBlowfishSignature = "QBBlowfish";
inline constexpr std::size_t kOlderBlowfishHeaderSize = 14;

// True when the data is at least a header long and starts with the signature.
bool IsOlderBlowfishFormat(const std::vector<std::uint8_t>& data);

// kEmptyKey; kInvalidBlowfishHeader when the data is not in this form or its
// length field does not fit the ciphertext. Only whole blocks are
// decrypted; a trailing part-block counts as not decrypted.
CryptoResult BlowfishDecryptOlderFormat(const std::vector<std::uint8_t>& data, std::string_view key);

}  // namespace nb
