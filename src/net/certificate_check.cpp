/*
 * Judges the TLS certificate a server presents and returns one code for the first problem found.
 * CheckServerCertificate fetches the presented chain with a HEAD request that accepts every
 * certificate error. It rebuilds the chain from its leaf with this machine's trust and a
 * revocation check on the leaf. It then checks in order the time validity of every element, a lone
 * self-signed certificate, an untrusted or broken chain, the leaf's revocation status, and finally
 * the host against the common name and then each DNS alternative name.
 */
#include "net/certificate_check.h"

#include <windows.h>
#include <wincrypt.h>
#include <wininet.h>

#include <vector>

#include "net/certificate_names.h"
#include "sys/handle.h"

namespace nb {

namespace {

// The chain the server presented during a TLS handshake to host:port, or null.
PCCERT_CHAIN_CONTEXT FetchServerChain(const std::string& host, int port) {
    unique_hinternet session(::InternetOpenA("Novabridge 3.5", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) return nullptr;
    unique_hinternet connection(::InternetConnectA(session.get(), host.c_str(), static_cast<INTERNET_PORT>(port),
                                                   nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) return nullptr;
    // The request only has to complete the handshake: every certificate
    // problem is accepted here and judged below.
    const DWORD flags = INTERNET_FLAG_SECURE | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                        INTERNET_FLAG_IGNORE_CERT_CN_INVALID | INTERNET_FLAG_IGNORE_CERT_DATE_INVALID;
    // A HEAD request on "/" keeps the exchange small; only the certificate chain from the
    // handshake is read from it.
    unique_hinternet request(::HttpOpenRequestA(connection.get(), "HEAD", "/", nullptr, nullptr, nullptr, flags, 0));
    if (!request) return nullptr;
    DWORD security = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_REVOCATION |
                     SECURITY_FLAG_IGNORE_CERT_CN_INVALID | SECURITY_FLAG_IGNORE_CERT_DATE_INVALID |
                     SECURITY_FLAG_IGNORE_WRONG_USAGE;
    ::InternetSetOptionA(request.get(), INTERNET_OPTION_SECURITY_FLAGS, &security, sizeof security);
    if (!::HttpSendRequestA(request.get(), nullptr, 0, nullptr, 0)) return nullptr;
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    DWORD size = sizeof chain;
    // The caller owns the chain returned here, and CheckServerCertificate hands it to
    // unique_cert_chain at once.
    if (!::InternetQueryOptionA(request.get(), INTERNET_OPTION_SERVER_CERT_CHAIN_CONTEXT, &chain, &size))
        return nullptr;
    return chain;
}

std::vector<std::string> AlternativeDnsNames(PCCERT_CONTEXT certificate) {
    std::vector<std::string> names;
    PCERT_EXTENSION extension = ::CertFindExtension(szOID_SUBJECT_ALT_NAME2, certificate->pCertInfo->cExtension,
                                                    certificate->pCertInfo->rgExtension);
    if (!extension) return names;
    CERT_ALT_NAME_INFO* info = nullptr;
    DWORD size = 0;
    if (!::CryptDecodeObjectEx(X509_ASN_ENCODING, X509_ALTERNATE_NAME, extension->Value.pbData,
                               extension->Value.cbData, CRYPT_DECODE_ALLOC_FLAG, nullptr, &info, &size))
        return names;
    // With no decode parameters, CRYPT_DECODE_ALLOC_FLAG allocates with LocalAlloc, which is why
    // unique_hlocal releases the result.
    unique_hlocal owner(info);
    for (DWORD i = 0; i < info->cAltEntry; ++i) {
        if (info->rgAltEntry[i].dwAltNameChoice != CERT_ALT_NAME_DNS_NAME) continue;
        const wchar_t* wide = info->rgAltEntry[i].pwszDNSName;
        std::string name;
        // Any wide character above 0x7F becomes '?', so bücher.example becomes b?cher.example and
        // cannot match an ASCII host.
        for (; wide && *wide; ++wide) name += static_cast<char>(*wide < 0x80 ? *wide : '?');
        names.push_back(name);
    }
    return names;
}

// Gives the subject's common name, cut to 511 characters, or an empty string when there is none.
std::string CommonName(PCCERT_CONTEXT certificate) {
    char name[512] = {};
    ::CertGetNameStringA(certificate, CERT_NAME_ATTR_TYPE, 0, const_cast<char*>(szOID_COMMON_NAME), name,
                         sizeof name);
    return name;
}

}  // namespace

int LeafRevocationCode(unsigned long leafTrustErrors) {
    const unsigned long notConfirmed =
        CERT_TRUST_IS_REVOKED | CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION;
    // Worked case: a leaf whose status is only REVOCATION_STATUS_UNKNOWN, such as one whose list
    // could not be reached, still yields kCertificateRevocation. Only a leaf with none of the
    // three bits passes.
    return (leafTrustErrors & notConfirmed) ? kCertificateRevocation : kCertificateValid;
}

int CheckServerCertificate(const std::string& url) {
    const std::string host = HostFromUrl(url);
    // 443 is the default port given to PortFromUrl.
    const int port = PortFromUrl(url, 443);
    PCCERT_CHAIN_CONTEXT presented = FetchServerChain(host, port);
    // A failed connection or handshake gives kCertificateNotObtained; a chain that arrives empty
    // gives kCertificateMissing.
    if (!presented) return kCertificateNotObtained;
    unique_cert_chain presentedOwner(presented);
    if (presented->cChain == 0 || presented->rgpChain[0]->cElement == 0) return kCertificateMissing;
    PCCERT_CONTEXT leaf = presented->rgpChain[0]->rgpElement[0]->pCertContext;

    // The chain as this machine builds it, with the leaf's revocation status.
    CERT_CHAIN_PARA parameters = {};
    parameters.cbSize = sizeof parameters;
    PCCERT_CHAIN_CONTEXT built = nullptr;
    // The leaf's own store is passed as the extra store, so intermediates sent by the server can
    // be used in the rebuilt chain.
    if (!::CertGetCertificateChain(nullptr, leaf, nullptr, leaf->hCertStore, &parameters,
                                   CERT_CHAIN_REVOCATION_CHECK_END_CERT, nullptr, &built) ||
        !built)
        return kCertificateNoChain;
    unique_cert_chain builtOwner(built);
    if (built->cChain == 0) return kCertificateNoChain;
    const CERT_SIMPLE_CHAIN* simple = built->rgpChain[0];
    // CertVerifyTimeValidity is non-zero both before and after the validity period, so a
    // not-yet-valid certificate also counts as expired. This is checked before trust, so an
    // expired self-signed certificate reports kCertificateExpired.
    for (DWORD i = 0; i < simple->cElement; ++i)
        if (::CertVerifyTimeValidity(nullptr, simple->rgpElement[i]->pCertContext->pCertInfo) != 0)
            return kCertificateExpired;
    if (simple->cElement == 0) return kCertificateMissing;
    const CERT_CHAIN_ELEMENT* first = simple->rgpElement[0];
    // A certificate counts as self-signed only when the rebuilt chain holds just that one element.
    if (simple->cElement == 1 && (first->TrustStatus.dwInfoStatus & CERT_TRUST_IS_SELF_SIGNED))
        return kCertificateSelfSigned;
    if (built->TrustStatus.dwErrorStatus &
        (CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_PARTIAL_CHAIN | CERT_TRUST_IS_NOT_SIGNATURE_VALID))
        return kCertificateUntrustedRoot;
    // Only the leaf's error bits are judged for revocation; a non-zero code returns at once.
    if (const int revocation = LeafRevocationCode(first->TrustStatus.dwErrorStatus)) return revocation;

    // The common name is tried first; the alternative names are read only when it does not match.
    if (CertificateNameMatches(CommonName(first->pCertContext), host)) return kCertificateValid;
    for (const std::string& name : AlternativeDnsNames(first->pCertContext))
        if (CertificateNameMatches(name, host)) return kCertificateValid;
    return kCertificateNameMismatch;
}

}  // namespace nb
