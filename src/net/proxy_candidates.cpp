/*
 * Turns a proxy script's answer into candidate strings and applies one candidate to a request's
 * URL, proxy and port, giving the route an attempt uses.
 */
#include "net/proxy_candidates.h"

#include <cstdlib>

#include "core/text/strings.h"
#include "net/url_text.h"

namespace nb {

namespace {

std::string TrimLeadingSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimmedRest(const std::string& candidate, bool secure) {
    // substr(5) drops the five-letter keyword, PROXY or SOCKS, before trimming and giving the rest
    // a scheme.
    return NormalizeUrlScheme(TrimLeadingSpaces(candidate.substr(5)), secure ? kSchemeHttps : kSchemeHttp);
}

}  // namespace

std::vector<std::string> SplitProxyCandidates(const std::string& scriptAnswer) {
    std::vector<std::string> candidates;
    size_t start = 0;
    // The <= lets the piece after the last ';' be read: "PROXY a:80; DIRECT" gives "PROXY a:80"
    // and "DIRECT"; an empty answer gives nothing.
    while (start <= scriptAnswer.size()) {
        size_t end = scriptAnswer.find(';', start);
        if (end == std::string::npos) end = scriptAnswer.size();
        const std::string piece = TrimLeadingSpaces(scriptAnswer.substr(start, end - start));
        if (!piece.empty()) candidates.push_back(piece);
        start = end + 1;
    }
    return candidates;
}

ProxyRoute ApplyProxyEntry(const std::string& candidate, const std::string& savedUrl,
                           const std::string& proxyArgument, int port, bool secure) {
    ProxyRoute route{savedUrl, proxyArgument, port};
    // DIRECT counts only when followed by spaces alone; "DIRECTX" falls through to the URL branch.
    if (StartsWithNoCase(candidate, "DIRECT") && candidate.find_first_not_of(' ', 6) == std::string::npos) {
        route.proxy.clear();
    } else if (StartsWithNoCase(candidate, "PROXY")) {
        route.proxy = TrimmedRest(candidate, secure);
    } else if (StartsWithNoCase(candidate, "SOCKS")) {
        // host and port of "scheme://host:port/..."
        std::string rest = TrimmedRest(candidate, secure);
        rest = rest.substr(rest.find("://") + 3);
        const size_t end = rest.find_first_of("/?");
        if (end != std::string::npos) rest.erase(end);
        // With "b:1080" left, proxy becomes "b" and port 1080; without a colon the whole rest is
        // the proxy and the port is kept.
        const size_t colon = rest.rfind(':');
        route.proxy = rest.substr(0, colon);
        if (colon != std::string::npos) route.port = std::atoi(rest.c_str() + colon + 1);
    } else {
        route.url = candidate;
    }
    return route;
}

}  // namespace nb
