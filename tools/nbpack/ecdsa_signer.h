#pragma once
// The publisher's side of signing: ECDSA P-256 key generation, signatures
// and SHA-256. The native build uses OpenSSL's libcrypto, the Windows build
// the system's CNG; both take and give keys in the same form, so a key made
// by one signs with the other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/signing/p256_key_pem.h"
#include "core/signing/signature_file.h"

namespace nbpack {

bool GenerateP256Key(nb::P256PrivateKey& key, std::string& error);

// Signs the SHA-256 of `message`; the signature is r then s, 32 bytes each.
bool SignP256(const nb::P256PrivateKey& key, const std::vector<std::uint8_t>& message, nb::P256Signature& signature,
              std::string& error);

bool VerifyP256(const nb::P256PublicKey& key, const std::vector<std::uint8_t>& message,
                const nb::P256Signature& signature);

nb::Sha256Digest Sha256Of(const std::uint8_t* data, std::size_t size);
inline nb::Sha256Digest Sha256Of(const std::vector<std::uint8_t>& bytes) {
    return Sha256Of(bytes.data(), bytes.size());
}

}  // namespace nbpack
