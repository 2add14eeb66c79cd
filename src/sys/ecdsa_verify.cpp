/*
 * Verifies a P-256 ECDSA signature with CNG. The header and body are hashed together with SHA-256,
 * the raw public key is wrapped in a public-key blob and imported, and the digest is checked
 * against the 64-byte signature.
 */
#include "sys/ecdsa_verify.h"

#include <cstring>

#include "sys/handle.h"
#include "sys/sha256_digest.h"

namespace nb {

bool VerifyP256Signature(const P256PublicKey& key, const std::string& header, const std::vector<std::uint8_t>& body,
                         const P256Signature& signature) {
    Sha256Hasher hasher;
    hasher.Add(header.data(), header.size());
    hasher.Add(body.data(), body.size());
    std::optional<Sha256Digest> digest = hasher.Finish();
    if (!digest) return false;

    unique_bcrypt_algorithm algorithm;
    if (::BCryptOpenAlgorithmProvider(algorithm.put(), BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0) < 0) return false;
    unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + 64];
    // The blob is this header, with key length 32, followed by the 64 key bytes; a negative status
    // from any call refuses.
    BCRYPT_ECCKEY_BLOB blobHeader{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, 32};
    std::memcpy(blob, &blobHeader, sizeof blobHeader);
    std::memcpy(blob + sizeof blobHeader, key.data(), key.size());
    unique_bcrypt_key handle;
    if (::BCryptImportKeyPair(algorithm.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, handle.put(), blob, sizeof blob, 0) < 0)
        return false;
    P256Signature copy = signature;  // the call takes a non-const buffer
    return ::BCryptVerifySignature(handle.get(), nullptr, digest->data(), 32, copy.data(), 64, 0) >= 0;
}

}  // namespace nb
