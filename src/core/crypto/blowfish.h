#pragma once
// The Blowfish block cipher: 64-bit blocks, 16 rounds, the key schedule that
// starts from the digits of pi (blowfish_constants.h). The engine uses it in
// ECB mode for the server file and the Crypto actions.
//
// The engine reads and writes each block as two 32-bit halves in
// little-endian byte order, the first four bytes being the left half. The
// reference implementation and the published test vectors use big-endian
// halves; both orders are offered so the vectors can check the cipher itself.
// The key bytes are always packed big-endian into the P words, in both orders.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/crypto/blowfish_constants.h"

namespace nb {

enum class EBlowfishWordOrder {
    kLittleEndian,  // the engine's order: server file and Crypto actions
    kBigEndian,     // the reference order of the published test vectors
};

class Blowfish {
public:
    static constexpr std::size_t kBlockSize = 8;
    // The key schedule takes the key bytes cyclically until all 18 P words
    // are covered, so bytes past the 72nd have no effect. Keys are not cut to
    // 56 bytes: a 57- to 72-byte key works in full, as the cyclic rule gives.
    static constexpr std::size_t kKeyBytesUsed = kBlowfishSubkeyCount * 4;

    // Runs the key schedule; nullopt for an empty key, which the cyclic
    // schedule cannot use.
    static std::optional<Blowfish> WithKey(const std::uint8_t* key, std::size_t size);
    static std::optional<Blowfish> WithKey(std::string_view key);

    // One block given as its two halves.
    void EncryptHalves(std::uint32_t& left, std::uint32_t& right) const;
    void DecryptHalves(std::uint32_t& left, std::uint32_t& right) const;

    // One 8-byte block in place, its halves in the given byte order.
    void EncryptBlock(std::uint8_t* block, EBlowfishWordOrder order = EBlowfishWordOrder::kLittleEndian) const;
    void DecryptBlock(std::uint8_t* block, EBlowfishWordOrder order = EBlowfishWordOrder::kLittleEndian) const;

    // ECB over the whole blocks of a buffer, in place, engine word order. A
    // tail shorter than a block is left untouched; the formats that need
    // whole blocks check the length before calling.
    void EncryptEcb(std::uint8_t* data, std::size_t size) const;
    void DecryptEcb(std::uint8_t* data, std::size_t size) const;

private:
    Blowfish() = default;
    void ScheduleKey(const std::uint8_t* key, std::size_t size);
    std::uint32_t Mix(std::uint32_t half) const;

    std::array<std::uint32_t, kBlowfishSubkeyCount> p_{};
    std::array<std::array<std::uint32_t, kBlowfishSboxSize>, kBlowfishSboxCount> s_{};
};

}  // namespace nb
