#pragma once
// The checks an engine whose data file holds public keys makes before it
// reads a server file, in this order: the signature file is there and
// well formed, it names a key the data file holds, the signature verifies
// over its header and the server file's bytes, it is for this project, it
// has not expired, and its serial is not lower than the highest one this
// machine accepted before. The first failure refuses the file; each has its
// own log text. The cryptography is the caller's (the engine's system layer
// on Windows, OpenSSL in nbpack's tests).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/signing/signature_file.h"
#include "core/signing/signing_keys.h"

namespace nb {

enum class ESignatureCheck {
    kPassed,
    kMissing,     // no signature file beside the server file
    kMalformed,   // the signature file cannot be read
    kUnknownKey,  // signed with a key the data file does not hold
    kSignature,   // the signature does not verify
    kProject,     // signed for another project
    kExpired,
    kSerial,  // lower than the highest serial accepted before (a replayed file)
};

// True when `signature` is a valid ECDSA P-256 signature by `key` over the
// SHA-256 of `header` followed by `serverFile`.
using VerifySignatureFunction = std::function<bool(const P256PublicKey& key, const std::string& header,
                                                   const std::vector<std::uint8_t>& serverFile,
                                                   const P256Signature& signature)>;

struct SignatureCheckInput {
    const SigningKeys* keys = nullptr;
    const std::vector<std::uint8_t>* signatureBytes = nullptr;  // null: no signature file
    const std::vector<std::uint8_t>* serverFile = nullptr;
    std::int64_t now = 0;                        // seconds since 1970 UTC
    std::optional<std::uint64_t> highestSerial;  // none before the first accepted file
    VerifySignatureFunction verify;
};

struct SignatureCheckResult {
    ESignatureCheck check = ESignatureCheck::kPassed;
    std::string logText;  // what failed, or what was verified
    SignatureFile file;  // filled once the signature file was read

    bool Passed() const { return check == ESignatureCheck::kPassed; }
};

SignatureCheckResult CheckServerFileSignature(const SignatureCheckInput& input);

}  // namespace nb
