/*
 * Computes SHA-256 digests through the system's CNG provider. The constructor opens the SHA-256
 * algorithm and one hash object, Add feeds bytes into it and Finish reads the digest out. A
 * failure at any step sets failed_, after which Add does nothing and Finish returns nullopt.
 * Finish also sets failed_ on success, so each hasher yields one digest. Sha256OfBytes and
 * Sha256OfFile each wrap a single hasher.
 */
#include "sys/sha256_digest.h"

#include <algorithm>

#include "sys/file_bytes.h"

namespace nb {

namespace {

// An NTSTATUS of zero or above is success or information; only negative values are errors.
bool Succeeded(NTSTATUS status) { return status >= 0; }

}  // namespace

Sha256Hasher::Sha256Hasher() {
    // BCryptCreateHash with a provider-owned object works from Windows 7 on;
    // BCryptHash alone would need Windows 10.
    failed_ = !Succeeded(::BCryptOpenAlgorithmProvider(algorithm_.put(), BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
              !Succeeded(::BCryptCreateHash(algorithm_.get(), hash_.put(), nullptr, 0, nullptr, 0, 0));
}

void Sha256Hasher::Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (!failed_ && size > 0) {
        // BCryptHashData takes a ULONG length, so large buffers go in pieces of at most 1 MiB. For
        // example, 2.5 MiB goes as 1 MiB, 1 MiB, then 0.5 MiB, with the same digest as one call.
        const ULONG piece = static_cast<ULONG>(std::min<std::size_t>(size, 1u << 20));
        failed_ = !Succeeded(::BCryptHashData(hash_.get(), const_cast<PUCHAR>(bytes), piece, 0));
        bytes += piece;
        size -= piece;
    }
}

std::optional<Sha256Digest> Sha256Hasher::Finish() {
    Sha256Digest digest{};
    // 32 is the SHA-256 digest length in bytes.
    if (failed_ || !Succeeded(::BCryptFinishHash(hash_.get(), digest.data(), 32, 0))) return std::nullopt;
    failed_ = true;  // a hash object finishes once
    return digest;
}

std::optional<Sha256Digest> Sha256OfBytes(const void* data, std::size_t size) {
    Sha256Hasher hasher;
    hasher.Add(data, size);
    return hasher.Finish();
}

std::optional<Sha256Digest> Sha256OfFile(const std::string& path, std::uint64_t& size, int& code) {
    size = 0;
    Sha256Hasher hasher;
    // The size counts every byte handed over, including blocks read before a later read failure.
    code = ReadFileBlocks(path, [&](const std::uint8_t* data, std::size_t got) {
        hasher.Add(data, got);
        size += got;
        return true;
    });
    if (code != kFileCodeOk) return std::nullopt;
    std::optional<Sha256Digest> digest = hasher.Finish();
    if (!digest) code = err::kErrFailedToLoadFile;
    return digest;
}

}  // namespace nb
