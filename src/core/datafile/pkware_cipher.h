#pragma once
// The traditional PKWARE stream cipher of ZIP archives ("ZipCrypto"), as
// published in PKWARE's application note: three 32-bit keys seeded from the
// password, advanced by every plain byte. We carry our own because the
// minizip builds we link either write wrong ciphertext or refuse to decrypt.
//
// An encrypted entry's raw data starts with a 12-byte encryption header,
// encrypted like the rest: eleven random bytes and a check byte. The check
// byte lets a reader reject a wrong password before touching the data.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace nb {

class PkwareCipher {
public:
    static constexpr std::size_t kHeaderSize = 12;
    using Header = std::array<std::uint8_t, kHeaderSize>;

    explicit PkwareCipher(const std::string& password);

    std::uint8_t EncryptByte(std::uint8_t plain);
    std::uint8_t DecryptByte(std::uint8_t cipher);
    void Encrypt(std::uint8_t* data, std::size_t size);
    void Decrypt(std::uint8_t* data, std::size_t size);

    // How many streams DecryptSideBySide runs together; more are taken in groups.
    static constexpr std::size_t kMaxSideBySide = 4;
    // Decrypts `size` bytes of each of `count` independent streams (each
    // cipher with its own buffer), giving the same bytes as Decrypt on each
    // alone. One stream is a serial chain per byte (table
    // look-ups and a multiply feed the next key), so the processor mostly
    // waits; the chains of several entries run in each other's waits.
    static void DecryptSideBySide(PkwareCipher* const* ciphers, std::uint8_t* const* data, std::size_t count,
                                  std::size_t size);

    // Encrypts eleven header bytes (callers pass random ones) and the check
    // byte; the cipher is then positioned at the entry's data.
    Header EncryptHeader(const std::array<std::uint8_t, kHeaderSize - 1>& randomBytes,
                         std::uint8_t checkByte);
    // Decrypts a header; true when its last byte equals the expected check
    // byte. Either way the cipher is then positioned at the entry's data.
    bool DecryptHeader(Header header, std::uint8_t expectedCheckByte);

    std::uint32_t Key(std::size_t index) const { return keys_[index]; }

private:
    void UpdateKeys(std::uint8_t plain);
    std::uint8_t KeyStreamByte() const;
    template <std::size_t kStreams>
    static void DecryptStreams(PkwareCipher* const* ciphers, std::uint8_t* const* data, std::size_t size);

    std::uint32_t keys_[3];
};

// General-purpose flag bits of a ZIP entry that matter here.
inline constexpr std::uint16_t kZipFlagEncrypted = 0x0001;
inline constexpr std::uint16_t kZipFlagDataDescriptor = 0x0008;
inline constexpr std::uint16_t kZipFlagStrongEncryption = 0x0040;

// The check byte of an entry: the high byte of its CRC-32, or, when the sizes
// and CRC follow the data in a descriptor (flag bit 3), the high byte of the
// DOS time. `dosDateTime` is time in the low 16 bits, date in the high 16.
std::uint8_t PkwareCheckByte(std::uint16_t flags, std::uint32_t crc, std::uint32_t dosDateTime);

}  // namespace nb
