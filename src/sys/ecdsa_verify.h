#pragma once
// ECDSA P-256 signature checks through the system's CNG (BCryptVerifySignature).
#include <cstdint>
#include <string>
#include <vector>

#include "core/signing/p256_key_pem.h"
#include "core/signing/signature_file.h"

namespace nb {

// True when `signature` (r then s) is the key's signature over the SHA-256
// of `header` followed by `body`. False for a bad signature and for any
// failure of the provider: a check that cannot run refuses.
bool VerifyP256Signature(const P256PublicKey& key, const std::string& header, const std::vector<std::uint8_t>& body,
                         const P256Signature& signature);

}  // namespace nb
