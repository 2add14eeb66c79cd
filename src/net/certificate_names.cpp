/*
 * Derives a URL's host and port by first cutting the URL down to its authority part, and compares
 * a certificate name with a host. HostFromUrl and PortFromUrl both start from the shared Authority
 * step and then split at the last colon. CertificateNameMatches allows a leading "*." wildcard and
 * compares with EqualNoCase, which lowercases each byte under the C locale.
 */
#include "net/certificate_names.h"

#include <cctype>
#include <cstdlib>

namespace nb {

namespace {

// user:password@host:port of a URL, without scheme and path.
std::string Authority(const std::string& url) {
    std::string rest = url;
    const size_t scheme = rest.find("://");
    if (scheme != std::string::npos) rest.erase(0, scheme + 3);
    const size_t end = rest.find_first_of("/?#\\");
    if (end != std::string::npos) rest.erase(end);
    const size_t at = rest.rfind('@');
    if (at != std::string::npos) rest.erase(0, at + 1);
    return rest;
}

// Strings of different lengths never match; otherwise each byte is compared after tolower, with a
// cast to unsigned char so that high bytes stay in range.
bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string HostFromUrl(const std::string& url) {
    std::string host = Authority(url);
    const size_t colon = host.rfind(':');
    if (colon != std::string::npos) host.erase(colon);
    return host;
}

int PortFromUrl(const std::string& url, int fallback) {
    const std::string authority = Authority(url);
    const size_t colon = authority.rfind(':');
    // A missing port and a bare trailing colon, as in "host.test:", both fall back.
    if (colon == std::string::npos || colon + 1 == authority.size()) return fallback;
    const int port = std::atoi(authority.c_str() + colon + 1);
    // atoi stops at the first non-digit, so "host.test:abc" parses as 0. That value, and any
    // number outside 1 to 65535, gives the fallback.
    return port > 0 && port < 65536 ? port : fallback;
}

bool CertificateNameMatches(const std::string& certificateName, const std::string& host) {
    if (host.empty()) return false;
    if (certificateName.size() > 2 && certificateName.compare(0, 2, "*.") == 0) {
        // Example: for "*.example.test" the suffix is ".example.test" (13 characters). The host
        // "a.example.test" (14) leaves the label "a", which has no dot, so the name matches.
        // "example.test" (12) is too short, and "a.b.example.test" leaves "a.b", which holds a
        // dot.
        const std::string suffix = certificateName.substr(1);  // ".example.test"
        if (host.size() <= suffix.size()) return false;
        const std::string label = host.substr(0, host.size() - suffix.size());
        return label.find('.') == std::string::npos &&
               EqualNoCase(host.substr(host.size() - suffix.size()), suffix);
    }
    return EqualNoCase(certificateName, host);
}

}  // namespace nb
