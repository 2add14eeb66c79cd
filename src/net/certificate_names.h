#pragma once
// Host names as a server certificate check compares them. Portable.
#include <string>

namespace nb {

// The host of a URL: scheme, user information, port and path removed.
std::string HostFromUrl(const std::string& url);
// The port written in a URL, or `fallback` when it has none.
int PortFromUrl(const std::string& url, int fallback);

// Case-insensitive; a name "*.example.test" covers exactly one further label
// ("a.example.test", not "example.test" nor "a.b.example.test").
bool CertificateNameMatches(const std::string& certificateName, const std::string& host);

}  // namespace nb
