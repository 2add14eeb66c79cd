#pragma once
// SHA-256 through the system's CNG provider.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/signing/signature_file.h"
#include "sys/handle.h"

namespace nb {

// Hashes pieces added one after another; Finish gives the digest, or
// nullopt when the provider failed at any step.
class Sha256Hasher {
public:
    Sha256Hasher();

    void Add(const void* data, std::size_t size);
    std::optional<Sha256Digest> Finish();

private:
    unique_bcrypt_algorithm algorithm_;  // declared first: closed after the hash
    unique_bcrypt_hash hash_;
    bool failed_ = false;
};

std::optional<Sha256Digest> Sha256OfBytes(const void* data, std::size_t size);

// The digest and size of a file's content. On failure `code` receives the
// file code of the open or read failure (file_bytes.h), or kFileCodeOther
// when the provider failed, and the result is nullopt.
std::optional<Sha256Digest> Sha256OfFile(const std::string& path, std::uint64_t& size, int& code);

}  // namespace nb
