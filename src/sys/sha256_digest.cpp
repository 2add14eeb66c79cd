#include "sys/sha256_digest.h"

#include <algorithm>

#include "sys/file_bytes.h"

namespace nb {

namespace {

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
        const ULONG piece = static_cast<ULONG>(std::min<std::size_t>(size, 1u << 20));
        failed_ = !Succeeded(::BCryptHashData(hash_.get(), const_cast<PUCHAR>(bytes), piece, 0));
        bytes += piece;
        size -= piece;
    }
}

std::optional<Sha256Digest> Sha256Hasher::Finish() {
    Sha256Digest digest{};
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
    code = kFileCodeOk;
    size = 0;
    unique_hfile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        code = FileCodeOfError(::GetLastError());
        return std::nullopt;
    }
    Sha256Hasher hasher;
    static BYTE block[65536];  // one thread: the engine has no other
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), block, sizeof(block), &got, nullptr)) {
            code = FileCodeOfError(::GetLastError());
            return std::nullopt;
        }
        if (got == 0) break;
        hasher.Add(block, got);
        size += got;
    }
    std::optional<Sha256Digest> digest = hasher.Finish();
    if (!digest) code = err::kErrFailedToLoadFile;
    return digest;
}

}  // namespace nb
