#pragma once
// URL texts as the transfer engine builds them: the scheme prefix, the
// form encoding of submitted values. Portable: no system calls.
#include <string>
#include <utility>
#include <vector>

namespace nb {

enum UrlSchemeMode { kSchemeFtp = 0, kSchemeHttp = 1, kSchemeHttps = 2 };

// Adds "ftp://", "http://" or "https://" unless the URL already carries it
// (case-insensitive). HTTP prefixes even a "https://" URL: the plain
// operations do not reach HTTPS servers. HTTPS leaves "http://" URLs alone.
std::string NormalizeUrlScheme(const std::string& url, int mode);

// A-Z, a-z and 0-9 stay; every other byte becomes "%" and two lower-case hex
// digits (a space is "%20").
std::string UrlEncode(const std::string& text);

using FormValues = std::vector<std::pair<std::string, std::string>>;

// "name;;value;;name;;value": pieces taken pairwise in order; empty pieces
// count, and a last name without its value gets an empty value.
FormValues ParseFormValues(const std::string& values);

// name=value&name=value with both sides URL-encoded
// (application/x-www-form-urlencoded).
std::string EncodeFormValues(const FormValues& values);

// The text after the last "/" of a URL path, or the whole path.
std::string LastPathComponent(const std::string& path);

}  // namespace nb
