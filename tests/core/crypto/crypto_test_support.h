#pragma once
// Helpers shared by the crypto tests: hex and text conversions, deterministic
// byte patterns, and the word-order conversion between the published
// Blowfish vectors (big-endian halves) and the engine (little-endian halves).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/crypto/blowfish.h"

namespace nb::crypto_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
// Every character of a literal, embedded NULs included.
template <std::size_t N>
Bytes LiteralBytes(const char (&text)[N]) { return Bytes(text, text + N - 1); }

inline Bytes FromHex(const std::string& hex) {
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    }
    return bytes;
}

inline std::string ToHex(const Bytes& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const std::uint8_t b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

// Reverses the bytes of every 4-byte half: turns a block in one word order
// into the same block in the other.
inline Bytes SwapHalves(Bytes bytes) {
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::swap(bytes[i], bytes[i + 3]);
        std::swap(bytes[i + 1], bytes[i + 2]);
    }
    return bytes;
}

// Deterministic noise from a seed.
inline Bytes PatternBytes(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    std::uint32_t state = seed * 2654435761u + 1u;
    for (std::uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

inline Blowfish CipherFor(const std::string& key) { return *Blowfish::WithKey(key); }

// Builds data in the older "QBBlowfish" form by hand: signature, plaintext
// length, then the plaintext with `filler` bytes appended, encrypted.
inline Bytes MakeOlderFormat(const Bytes& plain, const std::string& key, std::size_t filler,
                             std::uint32_t declaredLength) {
    Bytes body = plain;
    body.insert(body.end(), filler, 0x5A);
    CipherFor(key).EncryptEcb(body.data(), body.size());
    Bytes data = ToBytes("QBBlowfish");
    for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<std::uint8_t>(declaredLength >> shift));
    data.insert(data.end(), body.begin(), body.end());
    return data;
}

}  // namespace nb::crypto_test
