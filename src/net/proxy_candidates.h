#pragma once
// The routes an HTTP transfer tries in turn: from a proxy script's answer
// ("PROXY a:80; SOCKS b:1080; DIRECT") or the URL itself. Portable.
#include <string>
#include <vector>

namespace nb {

struct ProxyRoute {
    std::string url;
    std::string proxy;  // empty: no proxy
    int port = 0;
};

// A proxy script's answer split at ";" with empty pieces dropped and leading
// spaces removed.
std::vector<std::string> SplitProxyCandidates(const std::string& scriptAnswer);

// One candidate applied over the request's own URL, proxy and port:
// "DIRECT" drops the proxy, "PROXY x" makes x the proxy, "SOCKS host:port"
// makes host the proxy and port the port, anything else is the URL.
ProxyRoute ApplyProxyEntry(const std::string& candidate, const std::string& savedUrl,
                           const std::string& proxyArgument, int port, bool secure);

}  // namespace nb
