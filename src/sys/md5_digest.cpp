/*
 * Computes MD5 digests with the platform's cryptographic provider, wrapped in Md5, which must be
 * started, fed and then finished in that order. Text is fed in slices of at most one mebibyte. A
 * file is fed block by block through ReadFileBlocks, whose result code becomes the caller's code.
 * The 16-byte digest is written as 32 lower-case hex digits.
 */
#include "sys/md5_digest.h"

#include <windows.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstdio>

#include "core/project/error_codes.h"
#include "sys/file_bytes.h"
#include "sys/handle.h"

namespace nb {

namespace {

struct CryptProviderTraits {
    using type = HCRYPTPROV;
    static type invalid() { return 0; }
    static void close(type h) { ::CryptReleaseContext(h, 0); }
};
struct CryptHashTraits {
    using type = HCRYPTHASH;
    static type invalid() { return 0; }
    static void close(type h) { ::CryptDestroyHash(h); }
};
using unique_hcryptprov = unique_any<CryptProviderTraits>;
using unique_hcrypthash = unique_any<CryptHashTraits>;

// A provider and an MD5 hash object, ready for data.
class Md5 {
public:
    bool Start() {
        // CRYPT_VERIFYCONTEXT asks for a provider without a key container, which hashing does not
        // need.
        if (!::CryptAcquireContextA(provider_.put(), nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
            return false;
        }
        return ::CryptCreateHash(provider_.get(), CALG_MD5, 0, 0, hash_.put()) != FALSE;
    }
    bool Add(const void* data, DWORD size) {
        // Zero bytes are accepted without a call, so empty text or an empty block is no failure.
        return size == 0 || ::CryptHashData(hash_.get(), static_cast<const BYTE*>(data), size, 0) != FALSE;
    }
    std::optional<std::string> Finish() {
        BYTE digest[16] = {};
        DWORD size = sizeof(digest);
        if (!::CryptGetHashParam(hash_.get(), HP_HASHVAL, digest, &size, 0) || size != sizeof(digest)) {
            return std::nullopt;
        }
        std::string hex;
        char piece[3];
        // Each byte becomes two digits; the three-character piece holds them and the terminator.
        for (BYTE b : digest) {
            std::snprintf(piece, sizeof(piece), "%02x", b);
            hex += piece;
        }
        return hex;
    }

private:
    unique_hcryptprov provider_;  // declared first: released after the hash
    unique_hcrypthash hash_;
};

}  // namespace

std::optional<std::string> Md5DigestOfText(const std::string& text) {
    Md5 md5;
    if (!md5.Start()) return std::nullopt;
    std::size_t done = 0;
    while (done < text.size()) {
        // Slices keep each length within a DWORD; 3 MiB of text is fed as three pieces of 1u << 20
        // = 1048576 bytes.
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 20));
        if (!md5.Add(text.data() + done, piece)) return std::nullopt;
        done += piece;
    }
    return md5.Finish();
}

std::optional<std::string> Md5DigestOfFile(const std::string& path, int& code) {
    Md5 md5;
    if (!md5.Start()) {
        code = err::kErrFailedToLoadFile;
        return std::nullopt;
    }
    code = ReadFileBlocks(path, [&](const std::uint8_t* data, std::size_t got) {
        return md5.Add(data, static_cast<DWORD>(got));
    });
    if (code != kFileCodeOk) return std::nullopt;
    std::optional<std::string> digest = md5.Finish();
    // Reading succeeded but the digest could not be read out, and the load-failure code stands for
    // that.
    if (!digest) code = err::kErrFailedToLoadFile;
    return digest;
}

}  // namespace nb
