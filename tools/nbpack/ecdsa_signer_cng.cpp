/*
 * Carries out the signer's functions through the Windows CNG API. Each call opens its own
 * algorithm provider, then imports or generates a key, and the unique_ptr deleters below close
 * every handle on each return path. Keys cross the boundary as raw ECC blobs: a BCRYPT_ECCKEY_BLOB
 * header followed by X, Y and, for a private key, d, 32 bytes each, so the nb key structs map onto
 * them by plain copies. Signing and verifying first hash the message with Sha256Of and hand CNG
 * the 32-byte digest, and CNG's own signature format is already r then s.
 */
#include <windows.h>
#include <bcrypt.h>

#include <cstring>
#include <memory>

#include "ecdsa_signer.h"

namespace nbpack {

namespace {

struct AlgorithmCloser {
    void operator()(void* h) const { ::BCryptCloseAlgorithmProvider(h, 0); }
};
struct KeyDestroyer {
    void operator()(void* h) const { ::BCryptDestroyKey(h); }
};
struct HashDestroyer {
    void operator()(void* h) const { ::BCryptDestroyHash(h); }
};
using AlgorithmPtr = std::unique_ptr<void, AlgorithmCloser>;
using KeyPtr = std::unique_ptr<void, KeyDestroyer>;
using HashPtr = std::unique_ptr<void, HashDestroyer>;

// NTSTATUS values of zero and above are success or informational codes; negative ones are errors.
bool Ok(NTSTATUS status) { return status >= 0; }

AlgorithmPtr OpenAlgorithm(const wchar_t* name) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (!Ok(::BCryptOpenAlgorithmProvider(&handle, name, nullptr, 0))) return nullptr;
    return AlgorithmPtr(handle);
}

// A key blob: the header, X, Y, and for a private key d.
KeyPtr ImportKey(BCRYPT_ALG_HANDLE algorithm, const nb::P256PublicKey& publicKey, const nb::P256PrivateScalar* d) {
    // The 96 bytes leave room for X, Y and d; a public key uses only the first 64 bytes after the
    // header.
    unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + 96] = {};
    auto* header = reinterpret_cast<BCRYPT_ECCKEY_BLOB*>(blob);
    header->dwMagic = d ? BCRYPT_ECDSA_PRIVATE_P256_MAGIC : BCRYPT_ECDSA_PUBLIC_P256_MAGIC;
    // cbKey is the length of one coordinate, not of the whole blob.
    header->cbKey = 32;
    std::memcpy(blob + sizeof *header, publicKey.data(), 64);
    if (d) std::memcpy(blob + sizeof *header + 64, d->data(), 32);
    const ULONG size = static_cast<ULONG>(sizeof *header + (d ? 96 : 64));
    BCRYPT_KEY_HANDLE key = nullptr;
    if (!Ok(::BCryptImportKeyPair(algorithm, nullptr, d ? BCRYPT_ECCPRIVATE_BLOB : BCRYPT_ECCPUBLIC_BLOB, &key, blob,
                                  size, 0)))
        return nullptr;
    return KeyPtr(key);
}

}  // namespace

bool GenerateP256Key(nb::P256PrivateKey& key, std::string& error) {
    AlgorithmPtr algorithm = OpenAlgorithm(BCRYPT_ECDSA_P256_ALGORITHM);
    BCRYPT_KEY_HANDLE handle = nullptr;
    if (!algorithm || !Ok(::BCryptGenerateKeyPair(algorithm.get(), &handle, 256, 0))) {
        error = "the system cannot make an ECDSA P-256 key";
        return false;
    }
    KeyPtr owned(handle);
    unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + 96];
    ULONG size = 0;
    // CNG lets a generated pair be exported only after it is finalized. An export of any size
    // other than the header plus 96 bytes would not match the fixed offsets of the copies below.
    if (!Ok(::BCryptFinalizeKeyPair(handle, 0)) ||
        !Ok(::BCryptExportKey(handle, nullptr, BCRYPT_ECCPRIVATE_BLOB, blob, sizeof blob, &size, 0)) ||
        size != sizeof blob) {
        error = "the system cannot export the new key";
        return false;
    }
    std::memcpy(key.publicKey.data(), blob + sizeof(BCRYPT_ECCKEY_BLOB), 64);
    std::memcpy(key.d.data(), blob + sizeof(BCRYPT_ECCKEY_BLOB) + 64, 32);
    return true;
}

bool SignP256(const nb::P256PrivateKey& key, const std::vector<std::uint8_t>& message, nb::P256Signature& signature,
              std::string& error) {
    AlgorithmPtr algorithm = OpenAlgorithm(BCRYPT_ECDSA_P256_ALGORITHM);
    KeyPtr handle = algorithm ? ImportKey(algorithm.get(), key.publicKey, &key.d) : nullptr;
    nb::Sha256Digest digest = Sha256Of(message);
    ULONG size = 0;
    // The digest is signed as it is, with no padding info. CNG writes r then s, 32 bytes each, so
    // exactly 64 bytes is the only result accepted.
    if (!handle || !Ok(::BCryptSignHash(handle.get(), nullptr, digest.data(), 32, signature.data(), 64, &size, 0)) ||
        size != 64) {
        error = "the system cannot sign with this key (does its public half belong to it?)";
        return false;
    }
    return true;
}

bool VerifyP256(const nb::P256PublicKey& key, const std::vector<std::uint8_t>& message,
                const nb::P256Signature& signature) {
    AlgorithmPtr algorithm = OpenAlgorithm(BCRYPT_ECDSA_P256_ALGORITHM);
    KeyPtr handle = algorithm ? ImportKey(algorithm.get(), key, nullptr) : nullptr;
    nb::Sha256Digest digest = Sha256Of(message);
    // BCryptVerifySignature takes a non-const pointer, hence the local copy of the signature.
    nb::P256Signature copy = signature;
    return handle && Ok(::BCryptVerifySignature(handle.get(), nullptr, digest.data(), 32, copy.data(), 64, 0));
}

nb::Sha256Digest Sha256Of(const std::uint8_t* data, std::size_t size) {
    nb::Sha256Digest digest{};
    AlgorithmPtr algorithm = OpenAlgorithm(BCRYPT_SHA256_ALGORITHM);
    BCRYPT_HASH_HANDLE handle = nullptr;
    if (!algorithm || !Ok(::BCryptCreateHash(algorithm.get(), &handle, nullptr, 0, nullptr, 0, 0))) return digest;
    HashPtr owned(handle);
    ::BCryptHashData(handle, const_cast<PUCHAR>(data), static_cast<ULONG>(size), 0);
    ::BCryptFinishHash(handle, digest.data(), 32, 0);
    return digest;
}

}  // namespace nbpack
