/*
 * Builds the URL texts the transfer code sends: a scheme prefix chosen by mode, percent-encoding
 * of single bytes, and form bodies made by splitting a ";;"-separated list into name/value pairs
 * and encoding each side. The functions keep no state. ParseFormValues produces the pair list that
 * EncodeFormValues takes, and EncodeFormValues relies on UrlEncode for both names and values.
 */
#include "net/url_text.h"

#include <cctype>
#include <cstdio>

#include "core/text/strings.h"

namespace nb {

std::string NormalizeUrlScheme(const std::string& url, int mode) {
    switch (mode) {
        case kSchemeFtp:
            return StartsWithNoCase(url, "ftp://") ? url : "ftp://" + url;
        case kSchemeHttps:
            if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) return url;
            return "https://" + url;
        default:
            return StartsWithNoCase(url, "http://") ? url : "http://" + url;
    }
}

std::string UrlEncode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // The c < 0x80 test keeps bytes above 127 encoded even where the current locale's isalnum
        // would accept them; for example "a b" gives "a%20b".
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", c);
            out += hex;
        }
    }
    return out;
}

FormValues ParseFormValues(const std::string& values) {
    FormValues pairs;
    if (values.empty()) return pairs;
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        // Example: "a;;1;;b" splits into "a", "1" and "b", giving the pairs (a, 1) and (b, "");
        // ";;;;" gives three empty pieces and so two pairs of empty texts.
        const size_t at = values.find(";;", start);
        if (at == std::string::npos) {
            pieces.push_back(values.substr(start));
            break;
        }
        pieces.push_back(values.substr(start, at - start));
        start = at + 2;
    }
    for (size_t i = 0; i < pieces.size(); i += 2)
        pairs.emplace_back(pieces[i], i + 1 < pieces.size() ? pieces[i + 1] : std::string());
    return pairs;
}

std::string EncodeFormValues(const FormValues& values) {
    std::string out;
    for (const auto& [name, value] : values) {
        // The separator goes only between pairs, so an empty list gives an empty string and a
        // single pair gives "name=value".
        if (!out.empty()) out += '&';
        out += UrlEncode(name) + "=" + UrlEncode(value);
    }
    return out;
}

std::string LastPathComponent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace nb
