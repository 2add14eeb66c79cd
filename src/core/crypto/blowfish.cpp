/*
 * Implements the Blowfish cipher. A key is expanded once into the P words and S-boxes, which every
 * later block operation only reads. A block passes as two 32-bit halves through 16 Feistel rounds;
 * each round XORs a P word into one half and feeds it through Mix into the other. Decryption runs
 * the same rounds with the P words in reverse order. Byte blocks are turned into halves in the
 * chosen byte order and written back afterwards, and the ECB helpers repeat this block by block in
 * engine order.
 */
#include "core/crypto/blowfish.h"

#include <utility>

namespace nb {
namespace {

std::uint32_t ReadHalf(const std::uint8_t* bytes, EBlowfishWordOrder order) {
    if (order == EBlowfishWordOrder::kLittleEndian) {
        return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
               std::uint32_t{bytes[3]} << 24;
    }
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           std::uint32_t{bytes[3]};
}

void WriteHalf(std::uint32_t half, std::uint8_t* bytes, EBlowfishWordOrder order) {
    for (int i = 0; i < 4; ++i) {
        // Little-endian stores the low byte first (shifts 0, 8, 16, 24); big-endian stores the
        // high byte first (24 down to 0).
        const int shift = order == EBlowfishWordOrder::kLittleEndian ? 8 * i : 8 * (3 - i);
        bytes[i] = static_cast<std::uint8_t>(half >> shift);
    }
}

}  // namespace

std::optional<Blowfish> Blowfish::WithKey(const std::uint8_t* key, std::size_t size) {
    // An empty key would make the cyclic index in ScheduleKey take a remainder by zero, so it is
    // refused here.
    if (key == nullptr || size == 0) return std::nullopt;
    Blowfish cipher;
    cipher.ScheduleKey(key, size);
    return cipher;
}

std::optional<Blowfish> Blowfish::WithKey(std::string_view key) {
    return WithKey(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
}

void Blowfish::ScheduleKey(const std::uint8_t* key, std::size_t size) {
    // Each schedule starts from the published constants, so the result depends only on the key.
    p_ = kBlowfishInitialP;
    s_ = kBlowfishInitialS;

    std::size_t next = 0;
    for (std::uint32_t& word : p_) {
        std::uint32_t keyWord = 0;
        for (int i = 0; i < 4; ++i) {
            // Four key bytes go into each word, the first byte highest, wrapping around the key: a
            // 3-byte key k0 k1 k2 gives the words k0k1k2k0, k1k2k0k1, and so on.
            keyWord = keyWord << 8 | key[next];
            next = (next + 1) % size;
        }
        word ^= keyWord;
    }

    // Each pair of subkeys is replaced by the encryption of the previous
    // pair, starting from an all-zero block, P first and then S.
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    // The 18 P words and the 4 x 256 S entries are both even counts, so the pairs fill them
    // exactly. Each encryption already uses the subkeys replaced before it.
    for (std::size_t i = 0; i < p_.size(); i += 2) {
        EncryptHalves(left, right);
        p_[i] = left;
        p_[i + 1] = right;
    }
    for (auto& box : s_) {
        for (std::size_t i = 0; i < box.size(); i += 2) {
            EncryptHalves(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

std::uint32_t Blowfish::Mix(std::uint32_t half) const {
    // The round function: the four bytes of the half, high byte first, index the four S-boxes,
    // combined as (S0 + S1) XOR S2, then + S3, all modulo 2^32.
    return ((s_[0][half >> 24] + s_[1][(half >> 16) & 0xFF]) ^ s_[2][(half >> 8) & 0xFF]) + s_[3][half & 0xFF];
}

void Blowfish::EncryptHalves(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left;
    std::uint32_t r = right;
    for (std::size_t round = 0; round < kBlowfishRounds; ++round) {
        l ^= p_[round];
        r ^= Mix(l);
        std::swap(l, r);
    }
    // Undoes the swap of the last round; the two remaining P words are then applied outside the
    // rounds.
    std::swap(l, r);
    r ^= p_[kBlowfishRounds];
    l ^= p_[kBlowfishRounds + 1];
    left = l;
    right = r;
}

void Blowfish::DecryptHalves(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left;
    std::uint32_t r = right;
    // Uses P[17] down to P[2] in the rounds and P[1] and P[0] at the end, the exact mirror of
    // EncryptHalves.
    for (std::size_t round = kBlowfishRounds + 1; round > 1; --round) {
        l ^= p_[round];
        r ^= Mix(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= p_[1];
    l ^= p_[0];
    left = l;
    right = r;
}

void Blowfish::EncryptBlock(std::uint8_t* block, EBlowfishWordOrder order) const {
    std::uint32_t left = ReadHalf(block, order);
    std::uint32_t right = ReadHalf(block + 4, order);
    EncryptHalves(left, right);
    WriteHalf(left, block, order);
    WriteHalf(right, block + 4, order);
}

void Blowfish::DecryptBlock(std::uint8_t* block, EBlowfishWordOrder order) const {
    std::uint32_t left = ReadHalf(block, order);
    std::uint32_t right = ReadHalf(block + 4, order);
    DecryptHalves(left, right);
    WriteHalf(left, block, order);
    WriteHalf(right, block + 4, order);
}

void Blowfish::EncryptEcb(std::uint8_t* data, std::size_t size) const {
    // offset grows only while a full block remains, so size - offset never wraps. In a 13-byte
    // buffer one block is processed and the last 5 bytes are left as they are.
    for (std::size_t offset = 0; size - offset >= kBlockSize; offset += kBlockSize) {
        EncryptBlock(data + offset);
    }
}

void Blowfish::DecryptEcb(std::uint8_t* data, std::size_t size) const {
    for (std::size_t offset = 0; size - offset >= kBlockSize; offset += kBlockSize) {
        DecryptBlock(data + offset);
    }
}

}  // namespace nb
