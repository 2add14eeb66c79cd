#pragma once
// The check behind HTTP.IsValidCertificate: the TLS certificate a server
// presents, its chain, expiry, trust, revocation and host name.
#include <string>

namespace nb {

// Result codes (0: valid).
enum CertificateCheck : int {
    kCertificateValid = 0,
    kCertificateNotObtained = 12182,
    kCertificateNoChain = 12183,
    kCertificateExpired = 12184,
    kCertificateSelfSigned = 12185,
    kCertificateUntrustedRoot = 12186,
    kCertificateRevocation = 12187,
    kCertificateNameMismatch = 12188,
    kCertificateMissing = 12189,
    // The online status check's own answer. The chain's revocation check
    // already consults the leaf's online sources (its revocation list and
    // status responder), so a revoked leaf stops there with 12187 and this
    // code does not arise.
    kCertificateRevoked = 12190,
};

// The code for the leaf's revocation status, from the trust error bits the
// chain reports for it (CERT_TRUST_*): anything but a positive "not revoked"
// from its revocation sources, a revoked leaf included, is 12187; 0 when the
// leaf is known not to be revoked.
int LeafRevocationCode(unsigned long leafTrustErrors);

// The URL's host (scheme, user information, port and path removed) is
// checked against the certificate; the connection goes to the URL's port, or
// 443 when it names none.
int CheckServerCertificate(const std::string& url);

}  // namespace nb
