/*
 * Carries out the signer's functions with OpenSSL 3's EVP interface. For each call, MakeKey
 * rebuilds the key from its raw parts, passing the uncompressed point and the scalar as
 * OSSL_PARAMs. Signing and verifying let EVP_DigestSign and EVP_DigestVerify hash with SHA-256
 * themselves. OpenSSL works with DER-encoded ECDSA signatures, so SignP256 parses them into fixed
 * 32-byte r and s values, and VerifyP256 builds the DER form back from them. The Freer deleters
 * give every OpenSSL object an owner, so early returns free whatever was made.
 */
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>

#include "ecdsa_signer.h"

namespace nbpack {

namespace {

// Binds an OpenSSL free function at compile time, so each pointer alias below frees its object
// with the matching call.
template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, Freer<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, Freer<EVP_MD_CTX, EVP_MD_CTX_free>>;
using BnPtr = std::unique_ptr<BIGNUM, Freer<BIGNUM, BN_free>>;
using ParamBldPtr = std::unique_ptr<OSSL_PARAM_BLD, Freer<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using ParamPtr = std::unique_ptr<OSSL_PARAM, Freer<OSSL_PARAM, OSSL_PARAM_free>>;
using EcdsaSigPtr = std::unique_ptr<ECDSA_SIG, Freer<ECDSA_SIG, ECDSA_SIG_free>>;

// A key of the curve from its parts; `d` null for a public key only.
PkeyPtr MakeKey(const nb::P256PublicKey& publicKey, const nb::P256PrivateScalar* d) {
    // The SEC1 uncompressed form: the byte 4, then X and Y, 65 bytes in all.
    unsigned char point[65] = {4};
    std::copy(publicKey.begin(), publicKey.end(), point + 1);
    ParamBldPtr build(OSSL_PARAM_BLD_new());
    BnPtr scalar(d ? BN_bin2bn(d->data(), 32, nullptr) : nullptr);
    if (!build || (d && !scalar) ||
        !OSSL_PARAM_BLD_push_utf8_string(build.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) ||
        !OSSL_PARAM_BLD_push_octet_string(build.get(), OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point) ||
        (d && !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_PRIV_KEY, scalar.get())))
        return nullptr;
    ParamPtr params(OSSL_PARAM_BLD_to_param(build.get()));
    PkeyCtxPtr context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* key = nullptr;
    // The selection asks for a key pair when d is given and for a public key alone otherwise,
    // matching the parameters pushed above.
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) <= 0 ||
        EVP_PKEY_fromdata(context.get(), &key, d ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) <= 0)
        return nullptr;
    return PkeyPtr(key);
}

}  // namespace

bool GenerateP256Key(nb::P256PrivateKey& key, std::string& error) {
    PkeyPtr pkey(EVP_EC_gen("P-256"));
    BIGNUM* d = nullptr;
    unsigned char point[65];
    std::size_t pointSize = 0;
    // Asking for the uncompressed format makes the PUB_KEY parameter below come out as 4, X, Y
    // rather than as a 33-byte compressed point.
    if (!pkey || !EVP_PKEY_set_utf8_string_param(pkey.get(), OSSL_PKEY_PARAM_EC_POINT_CONVERSION_FORMAT,
                                                 "uncompressed") ||
        !EVP_PKEY_get_bn_param(pkey.get(), OSSL_PKEY_PARAM_PRIV_KEY, &d)) {
        error = "OpenSSL cannot make an ECDSA P-256 key";
        return false;
    }
    BnPtr scalar(d);
    // BN_bn2binpad left-pads d with zeros to 32 bytes, so a scalar with leading zero bytes still
    // fills key.d. It returns -1 when d does not fit.
    if (BN_bn2binpad(scalar.get(), key.d.data(), 32) != 32 ||
        !EVP_PKEY_get_octet_string_param(pkey.get(), OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point, &pointSize) ||
        pointSize != 65 || point[0] != 4) {
        error = "OpenSSL gave a key of an unexpected form";
        return false;
    }
    std::copy(point + 1, point + 65, key.publicKey.begin());
    return true;
}

bool SignP256(const nb::P256PrivateKey& key, const std::vector<std::uint8_t>& message, nb::P256Signature& signature,
              std::string& error) {
    PkeyPtr pkey = MakeKey(key.publicKey, &key.d);
    MdCtxPtr context(EVP_MD_CTX_new());
    // A DER ECDSA signature on P-256 is at most 72 bytes (a sequence header plus two integers of
    // up to 33 bytes each), so 80 bytes is enough. derSize comes back holding the real length.
    unsigned char der[80];
    std::size_t derSize = sizeof der;
    if (!pkey || !context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, pkey.get()) <= 0 ||
        EVP_DigestSign(context.get(), der, &derSize, message.data(), message.size()) <= 0) {
        error = "OpenSSL cannot sign with this key (does its public half belong to it?)";
        return false;
    }
    const unsigned char* cursor = der;
    EcdsaSigPtr parsed(d2i_ECDSA_SIG(nullptr, &cursor, static_cast<long>(derSize)));
    const BIGNUM* r = nullptr;
    const BIGNUM* s = nullptr;
    if (parsed) ECDSA_SIG_get0(parsed.get(), &r, &s);
    // r and s are padded to 32 bytes each; an r of 31 bytes, for example, gets one leading zero
    // byte. This keeps the r-then-s layout fixed at 64 bytes.
    if (!r || !s || BN_bn2binpad(r, signature.data(), 32) != 32 || BN_bn2binpad(s, signature.data() + 32, 32) != 32) {
        error = "OpenSSL gave a signature of an unexpected form";
        return false;
    }
    return true;
}

bool VerifyP256(const nb::P256PublicKey& key, const std::vector<std::uint8_t>& message,
                const nb::P256Signature& signature) {
    PkeyPtr pkey = MakeKey(key, nullptr);
    EcdsaSigPtr sig(ECDSA_SIG_new());
    BnPtr r(BN_bin2bn(signature.data(), 32, nullptr));
    BnPtr s(BN_bin2bn(signature.data() + 32, 32, nullptr));
    if (!pkey || !sig || !r || !s || !ECDSA_SIG_set0(sig.get(), r.get(), s.get())) return false;
    r.release();  // the signature owns them now
    s.release();
    unsigned char* der = nullptr;
    // Given a null pointer, i2d_ECDSA_SIG allocates the DER buffer itself; derOwner frees it with
    // OPENSSL_free.
    const int derSize = i2d_ECDSA_SIG(sig.get(), &der);
    if (derSize <= 0) return false;
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> derOwner(der, [](unsigned char* p) { OPENSSL_free(p); });
    MdCtxPtr context(EVP_MD_CTX_new());
    // Only a return of 1 counts as valid. EVP_DigestVerify gives 0 for a signature that does not
    // match and a negative value for other errors.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, pkey.get()) > 0 &&
           EVP_DigestVerify(context.get(), der, static_cast<std::size_t>(derSize), message.data(), message.size()) ==
               1;
}

nb::Sha256Digest Sha256Of(const std::uint8_t* data, std::size_t size) {
    nb::Sha256Digest digest{};
    unsigned int digestSize = 0;
    EVP_Digest(data, size, digest.data(), &digestSize, EVP_sha256(), nullptr);
    return digest;
}

}  // namespace nbpack
