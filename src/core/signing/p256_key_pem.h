#pragma once
// ECDSA P-256 keys in the PEM files publishers keep: the public key as a
// "PUBLIC KEY" block (SubjectPublicKeyInfo) and the private key as a
// "PRIVATE KEY" (PKCS#8) or "EC PRIVATE KEY" (SEC1) block, as OpenSSL writes
// them. For this one curve every such DER form has a fixed layout, so the
// codec matches the layout byte for byte instead of parsing general ASN.1.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nb {

// The public point as X then Y, 32 big-endian bytes each.
using P256PublicKey = std::array<std::uint8_t, 64>;
using P256PrivateScalar = std::array<std::uint8_t, 32>;

struct P256PrivateKey {
    P256PrivateScalar d{};
    P256PublicKey publicKey{};
};

// The first "PUBLIC KEY" block of the text at or after `from`; false when
// there is none or it is not a P-256 key. `next` gets the offset after it.
bool DecodePublicKeyPem(std::string_view text, P256PublicKey& key, std::size_t from = 0,
                        std::size_t* next = nullptr);
std::string EncodePublicKeyPem(const P256PublicKey& key);

// Accepts PKCS#8 and SEC1 forms of a P-256 key that carry the public point.
bool DecodePrivateKeyPem(std::string_view text, P256PrivateKey& key);
std::string EncodePrivateKeyPem(const P256PrivateKey& key);  // PKCS#8

// 16 hexadecimal digits naming a key in messages and signature files: the
// first 8 bytes of its X coordinate.
std::string P256KeyId(const P256PublicKey& key);

std::string HexText(const std::uint8_t* bytes, std::size_t size);
// False unless the text is exactly 2 * size hexadecimal digits.
bool DecodeHexText(std::string_view text, std::uint8_t* bytes, std::size_t size);

}  // namespace nb
