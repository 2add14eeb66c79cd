#include "core/datafile/pkware_cipher.h"

namespace nb {

namespace {

// CRC-32 table of the reflected polynomial 0xEDB88320, built at compile time.
struct CrcTable {
    std::uint32_t entries[256];
    constexpr CrcTable() : entries() {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
    }
};
constexpr CrcTable kCrcTable;

// One step of CRC-32 without the initial and final complement: what the
// cipher's key schedule uses.
std::uint32_t CrcStep(std::uint32_t crc, std::uint8_t byte) {
    return kCrcTable.entries[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
}

}  // namespace

PkwareCipher::PkwareCipher(const std::string& password) : keys_{0x12345678u, 0x23456789u, 0x34567890u} {
    for (char c : password) UpdateKeys(static_cast<std::uint8_t>(c));
}

void PkwareCipher::UpdateKeys(std::uint8_t plain) {
    keys_[0] = CrcStep(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFFu)) * 134775813u + 1u;
    keys_[2] = CrcStep(keys_[2], static_cast<std::uint8_t>(keys_[1] >> 24));
}

std::uint8_t PkwareCipher::KeyStreamByte() const {
    const std::uint32_t temp = (keys_[2] | 2u) & 0xFFFFu;
    return static_cast<std::uint8_t>((temp * (temp ^ 1u)) >> 8);
}

std::uint8_t PkwareCipher::EncryptByte(std::uint8_t plain) {
    const std::uint8_t cipher = plain ^ KeyStreamByte();
    UpdateKeys(plain);
    return cipher;
}

std::uint8_t PkwareCipher::DecryptByte(std::uint8_t cipher) {
    const std::uint8_t plain = cipher ^ KeyStreamByte();
    UpdateKeys(plain);
    return plain;
}

// The block forms keep the three keys in locals: written through the member
// array, every byte stored into the buffer (which may alias anything) would
// force the keys out to memory and back.
void PkwareCipher::Encrypt(std::uint8_t* data, std::size_t size) {
    std::uint32_t key0 = keys_[0], key1 = keys_[1], key2 = keys_[2];
    const std::uint32_t* crc = kCrcTable.entries;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t temp = (key2 | 2u) & 0xFFFFu;
        const std::uint8_t plain = data[i];
        data[i] = static_cast<std::uint8_t>(plain ^ ((temp * (temp ^ 1u)) >> 8));
        key0 = crc[(key0 ^ plain) & 0xFFu] ^ (key0 >> 8);
        key1 = (key1 + (key0 & 0xFFu)) * 134775813u + 1u;
        key2 = crc[(key2 ^ (key1 >> 24)) & 0xFFu] ^ (key2 >> 8);
    }
    keys_[0] = key0;
    keys_[1] = key1;
    keys_[2] = key2;
}

void PkwareCipher::Decrypt(std::uint8_t* data, std::size_t size) {
    std::uint32_t key0 = keys_[0], key1 = keys_[1], key2 = keys_[2];
    const std::uint32_t* crc = kCrcTable.entries;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t temp = (key2 | 2u) & 0xFFFFu;
        const std::uint8_t plain = static_cast<std::uint8_t>(data[i] ^ ((temp * (temp ^ 1u)) >> 8));
        data[i] = plain;
        key0 = crc[(key0 ^ plain) & 0xFFu] ^ (key0 >> 8);
        key1 = (key1 + (key0 & 0xFFu)) * 134775813u + 1u;
        key2 = crc[(key2 ^ (key1 >> 24)) & 0xFFu] ^ (key2 >> 8);
    }
    keys_[0] = key0;
    keys_[1] = key1;
    keys_[2] = key2;
}

// The same steps as Decrypt, one stream after the other within each byte
// position; the out-of-order core overlaps the independent chains. The inner
// loop must be unrolled so that every key lives in a register: kept in the
// arrays, each key would go through memory on every byte.
template <std::size_t kStreams>
void PkwareCipher::DecryptStreams(PkwareCipher* const* ciphers, std::uint8_t* const* data, std::size_t size) {
    static_assert(kStreams <= 4, "the unroll below covers four streams");
    std::uint32_t key0[kStreams], key1[kStreams], key2[kStreams];
    std::uint8_t* bytes[kStreams];
    for (std::size_t s = 0; s < kStreams; ++s) {
        key0[s] = ciphers[s]->keys_[0];
        key1[s] = ciphers[s]->keys_[1];
        key2[s] = ciphers[s]->keys_[2];
        bytes[s] = data[s];
    }
    const std::uint32_t* crc = kCrcTable.entries;
    for (std::size_t i = 0; i < size; ++i) {
#pragma GCC unroll 4
        for (std::size_t s = 0; s < kStreams; ++s) {
            const std::uint32_t temp = (key2[s] | 2u) & 0xFFFFu;
            const std::uint8_t plain = static_cast<std::uint8_t>(bytes[s][i] ^ ((temp * (temp ^ 1u)) >> 8));
            bytes[s][i] = plain;
            key0[s] = crc[(key0[s] ^ plain) & 0xFFu] ^ (key0[s] >> 8);
            key1[s] = (key1[s] + (key0[s] & 0xFFu)) * 134775813u + 1u;
            key2[s] = crc[(key2[s] ^ (key1[s] >> 24)) & 0xFFu] ^ (key2[s] >> 8);
        }
    }
    for (std::size_t s = 0; s < kStreams; ++s) {
        ciphers[s]->keys_[0] = key0[s];
        ciphers[s]->keys_[1] = key1[s];
        ciphers[s]->keys_[2] = key2[s];
    }
}

void PkwareCipher::DecryptSideBySide(PkwareCipher* const* ciphers, std::uint8_t* const* data, std::size_t count,
                                     std::size_t size) {
    switch (count) {
        case 0: return;
        case 1: ciphers[0]->Decrypt(data[0], size); return;
        case 2: DecryptStreams<2>(ciphers, data, size); return;
        case 3: DecryptStreams<3>(ciphers, data, size); return;
        default: break;
    }
    // More than the widest form: in groups, the widest first.
    for (std::size_t first = 0; first < count; first += kMaxSideBySide) {
        const std::size_t group = count - first < kMaxSideBySide ? count - first : kMaxSideBySide;
        if (group == kMaxSideBySide)
            DecryptStreams<kMaxSideBySide>(ciphers + first, data + first, size);
        else
            DecryptSideBySide(ciphers + first, data + first, group, size);
    }
}

PkwareCipher::Header PkwareCipher::EncryptHeader(const std::array<std::uint8_t, kHeaderSize - 1>& randomBytes,
                                                 std::uint8_t checkByte) {
    Header header{};
    for (std::size_t i = 0; i + 1 < kHeaderSize; ++i) header[i] = randomBytes[i];
    header[kHeaderSize - 1] = checkByte;
    Encrypt(header.data(), header.size());
    return header;
}

bool PkwareCipher::DecryptHeader(Header header, std::uint8_t expectedCheckByte) {
    Decrypt(header.data(), header.size());
    return header[kHeaderSize - 1] == expectedCheckByte;
}

std::uint8_t PkwareCheckByte(std::uint16_t flags, std::uint32_t crc, std::uint32_t dosDateTime) {
    if (flags & kZipFlagDataDescriptor) return static_cast<std::uint8_t>((dosDateTime >> 8) & 0xFFu);
    return static_cast<std::uint8_t>(crc >> 24);
}

}  // namespace nb
