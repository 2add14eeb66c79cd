/*
 * Converts P-256 keys between PEM text and their raw bytes. PemBlock and PemText handle the armour
 * and base64. Matches, Joined and ReadPrivate compare and build the fixed DER layouts from the
 * constant prefixes and middles. The hex helpers print and read the key ids and signatures that
 * other signing code uses.
 */
#include "core/signing/p256_key_pem.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/crypto/base64.h"

namespace nb {

namespace {

// SubjectPublicKeyInfo { id-ecPublicKey, prime256v1 }, BIT STRING of the
// uncompressed point (04 X Y).
const std::uint8_t kSpkiPrefix[] = {0x30, 0x59, 0x30, 0x13, 0x06, 0x07, 0x2a, 0x86, 0x48, 0xce, 0x3d, 0x02, 0x01,
                                    0x06, 0x08, 0x2a, 0x86, 0x48, 0xce, 0x3d, 0x03, 0x01, 0x07, 0x03, 0x42, 0x00,
                                    0x04};
// PKCS#8 PrivateKeyInfo wrapping a SEC1 ECPrivateKey without parameters:
// prefix, d, middle, X Y.
const std::uint8_t kPkcs8Prefix[] = {0x30, 0x81, 0x87, 0x02, 0x01, 0x00, 0x30, 0x13, 0x06, 0x07, 0x2a, 0x86,
                                     0x48, 0xce, 0x3d, 0x02, 0x01, 0x06, 0x08, 0x2a, 0x86, 0x48, 0xce, 0x3d,
                                     0x03, 0x01, 0x07, 0x04, 0x6d, 0x30, 0x6b, 0x02, 0x01, 0x01, 0x04, 0x20};
const std::uint8_t kPkcs8Middle[] = {0xa1, 0x44, 0x03, 0x42, 0x00, 0x04};
// SEC1 ECPrivateKey with the curve's parameters.
const std::uint8_t kSec1Prefix[] = {0x30, 0x77, 0x02, 0x01, 0x01, 0x04, 0x20};
const std::uint8_t kSec1Middle[] = {0xa0, 0x0a, 0x06, 0x08, 0x2a, 0x86, 0x48, 0xce, 0x3d, 0x03, 0x01,
                                    0x07, 0xa1, 0x44, 0x03, 0x42, 0x00, 0x04};

// The DER bytes of the first block with this label at or after `from`.
bool PemBlock(std::string_view text, const std::string& label, std::size_t from, std::vector<std::uint8_t>& der,
              std::size_t* next) {
    // The END marker is searched for only after the BEGIN marker, so an END before it is never
    // taken.
    const std::string begin = "-----BEGIN " + label + "-----";
    const std::string end = "-----END " + label + "-----";
    const std::size_t start = text.find(begin, from);
    if (start == std::string_view::npos) return false;
    const std::size_t body = start + begin.size();
    const std::size_t stop = text.find(end, body);
    if (stop == std::string_view::npos) return false;
    const CryptoResult decoded = Base64Decode(text.substr(body, stop - body));
    if (!decoded) return false;
    der = decoded.bytes;
    // `next` is written only on success and points just past the END marker. This lets a caller
    // walk several blocks in turn.
    if (next) *next = stop + end.size();
    return true;
}

std::string PemText(const std::string& label, const std::vector<std::uint8_t>& der) {
    std::string body = Base64Encode(der, 64);
    std::string lf;
    // Any CR the encoder puts between its 64-character lines is dropped, so the PEM uses LF line
    // ends only.
    for (char c : body) {
        if (c != '\r') lf += c;
    }
    return "-----BEGIN " + label + "-----\n" + lf + "\n-----END " + label + "-----\n";
}

bool Matches(const std::vector<std::uint8_t>& der, std::size_t at, const std::uint8_t* part, std::size_t size) {
    // The size test comes first, so a short buffer gives false instead of a read past its end.
    return der.size() >= at + size && std::memcmp(der.data() + at, part, size) == 0;
}

// Lays the parts one after another into a buffer sized for them all.
std::vector<std::uint8_t> Joined(std::initializer_list<std::pair<const std::uint8_t*, std::size_t>> parts) {
    std::size_t total = 0;
    for (const auto& part : parts) total += part.second;
    std::vector<std::uint8_t> der(total);
    std::size_t at = 0;
    for (const auto& part : parts) {
        std::memcpy(der.data() + at, part.first, part.second);
        at += part.second;
    }
    return der;
}

bool ReadPrivate(const std::vector<std::uint8_t>& der, const std::uint8_t* prefix, std::size_t prefixSize,
                 const std::uint8_t* middle, std::size_t middleSize, P256PrivateKey& key) {
    // The exact total refuses any trailing or missing bytes. The scalar is taken right after the
    // prefix, and the 64-byte point right after the middle.
    const std::size_t total = prefixSize + 32 + middleSize + 64;
    if (der.size() != total || !Matches(der, 0, prefix, prefixSize) ||
        !Matches(der, prefixSize + 32, middle, middleSize))
        return false;
    std::copy_n(der.begin() + static_cast<std::ptrdiff_t>(prefixSize), 32, key.d.begin());
    std::copy_n(der.begin() + static_cast<std::ptrdiff_t>(prefixSize + 32 + middleSize), 64, key.publicKey.begin());
    return true;
}

}  // namespace

bool DecodePublicKeyPem(std::string_view text, P256PublicKey& key, std::size_t from, std::size_t* next) {
    std::vector<std::uint8_t> der;
    if (!PemBlock(text, "PUBLIC KEY", from, der, next)) return false;
    // The DER must be exactly the prefix plus the 64 point bytes; any other length is not this key
    // form.
    if (der.size() != sizeof kSpkiPrefix + 64 || !Matches(der, 0, kSpkiPrefix, sizeof kSpkiPrefix)) return false;
    std::copy_n(der.begin() + sizeof kSpkiPrefix, 64, key.begin());
    return true;
}

std::string EncodePublicKeyPem(const P256PublicKey& key) {
    return PemText("PUBLIC KEY", Joined({{kSpkiPrefix, sizeof kSpkiPrefix}, {key.data(), key.size()}}));
}

bool DecodePrivateKeyPem(std::string_view text, P256PrivateKey& key) {
    std::vector<std::uint8_t> der;
    // Only the first block of each label is looked at. A "PRIVATE KEY" block that does not match
    // gives false, without trying an "EC PRIVATE KEY" block. The BEGIN marker of one label never
    // matches the other's, because "EC " sits between "BEGIN " and "PRIVATE".
    if (PemBlock(text, "PRIVATE KEY", 0, der, nullptr)) {
        return ReadPrivate(der, kPkcs8Prefix, sizeof kPkcs8Prefix, kPkcs8Middle, sizeof kPkcs8Middle, key);
    }
    if (PemBlock(text, "EC PRIVATE KEY", 0, der, nullptr)) {
        return ReadPrivate(der, kSec1Prefix, sizeof kSec1Prefix, kSec1Middle, sizeof kSec1Middle, key);
    }
    return false;
}

// The output is always the PKCS#8 form, so decoding an SEC1 key and encoding it again yields a
// "PRIVATE KEY" block.
std::string EncodePrivateKeyPem(const P256PrivateKey& key) {
    return PemText("PRIVATE KEY", Joined({{kPkcs8Prefix, sizeof kPkcs8Prefix},
                                          {key.d.data(), key.d.size()},
                                          {kPkcs8Middle, sizeof kPkcs8Middle},
                                          {key.publicKey.data(), key.publicKey.size()}}));
}

// key.data() starts at X, so the id is those 8 bytes as 16 lowercase digits.
std::string P256KeyId(const P256PublicKey& key) { return HexText(key.data(), 8); }

std::string HexText(const std::uint8_t* bytes, std::size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // Each byte gives the digit of its high four bits, then its low four, in lowercase.
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

bool DecodeHexText(std::string_view text, std::uint8_t* bytes, std::size_t size) {
    if (text.size() != size * 2) return false;
    // Upper and lower case digits are both accepted. On a bad pair the bytes decoded before it are
    // already written.
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < size; ++i) {
        const int high = digit(text[2 * i]);
        const int low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

}  // namespace nb
