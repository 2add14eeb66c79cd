#pragma once
// The signature file "<name>.nb1.sig" that travels beside a signed server
// file. It is a short text:
//
//   Novabridge signature 1
//   Project: <identity>
//   Serial: <decimal, grows with every release>
//   Expires: <seconds since 1970-01-01 UTC>
//   Key: <key id>
//   Payload: <size> <SHA-256 hex> <file name>      (any number)
//   Signature: <r and s, 64 bytes in hex>
//
// The signature is ECDSA P-256 with SHA-256 over the header (every byte
// before the "Signature:" line) followed by the exact bytes of the server
// file, so the header and the file are bound together.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/signing/p256_key_pem.h"

namespace nb {

inline constexpr const char* kSignatureFileSuffix = ".sig";
inline constexpr const char* kSignatureFirstLine = "Novabridge signature 1";

using P256Signature = std::array<std::uint8_t, 64>;
using Sha256Digest = std::array<std::uint8_t, 32>;

struct SignedPayload {
    std::string name;
    std::uint64_t size = 0;
    Sha256Digest sha256{};
};

struct SignatureFile {
    std::string projectId;
    std::uint64_t serial = 0;
    std::int64_t expires = 0;  // seconds since 1970 UTC
    std::string keyId;
    std::vector<SignedPayload> payloads;
    P256Signature signature{};

    std::string header;  // the signed text, exactly as read or written

    // Looks the name up ignoring ASCII case, as Windows names files.
    const SignedPayload* FindPayload(const std::string& name) const;
};

// The header text of the fields (without the signature line), which is
// stored in `file.header` too.
std::string WriteSignatureHeader(SignatureFile& file);
// The whole file: header, then the signature line.
std::string WriteSignatureFile(const SignatureFile& file);

// False (with `error`) for anything but exactly the form above.
bool ParseSignatureFile(std::string_view text, SignatureFile& file, std::string& error);

// "2026-12-14 15:00:00 UTC".
std::string UtcTimeText(std::int64_t secondsSince1970);

}  // namespace nb
