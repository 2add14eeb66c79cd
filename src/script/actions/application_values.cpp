/*
 * Stores and reads per-application text values in the current user's registry hive, one key per
 * application name. Saving always writes text. Loading accepts several stored types and turns each
 * into text: strings are cut at their first NUL, expandable strings get environment variables
 * expanded, numbers are written in decimal, binary data becomes spaced hex bytes, and
 * multi-strings are joined with "|". A failure to open the key, read the value or handle its type
 * gives no value rather than an error.
 */
#include "script/actions/application_values.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "sys/handle.h"

namespace nb {

namespace {

constexpr REGSAM kReadAccess = 0x20019;   // KEY_READ
constexpr REGSAM kWriteAccess = 0x20006;  // KEY_WRITE
// A number value holding this cannot be read: readers take it as "missing".
constexpr DWORD kMissingNumberMarker = 99999999;

// The data as text up to its first NUL (string data need not end in one).
std::string TextOf(const std::vector<char>& data) {
    std::string text(data.begin(), data.end());
    const std::string::size_type end = text.find('\0');
    if (end != std::string::npos) text.erase(end);
    return text;
}

std::string EnvironmentExpanded(const std::string& text) {
    // The first call, with no buffer, returns the size needed including the NUL. If either call
    // fails, the text is returned unexpanded.
    const DWORD needed = ::ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (needed == 0) return text;
    std::vector<char> buffer(needed + 1);
    if (::ExpandEnvironmentStringsA(text.c_str(), buffer.data(), needed + 1) == 0) return text;
    return buffer.data();
}

std::string BinaryText(const std::vector<char>& data) {
    std::string text;
    char piece[4];
    for (char byte : data) {
        // Example: the bytes 0x0A and 0xFF become "0A FF "; the trailing space is dropped below.
        // Four characters hold two digits, the space and the NUL.
        std::snprintf(piece, sizeof piece, "%02X ", static_cast<unsigned char>(byte));
        text += piece;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

std::string MultiStringText(const std::vector<char>& data) {
    std::string text;
    std::string::size_type start = 0;
    const std::string all(data.begin(), data.end());
    while (start < all.size()) {
        const std::string::size_type end = all.find('\0', start);
        const std::string piece = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty piece marks the list's closing double NUL, so reading stops there; "a\0b\0\0"
        // gives "a|b".
        if (piece.empty()) break;
        if (!text.empty()) text += '|';
        text += piece;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return text;
}

}  // namespace

std::string ApplicationValuesKey(const std::string& application) {
    return "Software\\Velmorasoft\\ACData\\" + application;
}

bool SaveApplicationValue(const std::string& application, const std::string& name, const std::string& value) {
    unique_hkey key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, ApplicationValuesKey(application).c_str(), 0, nullptr,
                          REG_OPTION_NON_VOLATILE, kWriteAccess, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return false;
    // The size + 1 stores the terminating NUL along with the text.
    return ::RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

std::optional<std::string> LoadApplicationValue(const std::string& application, const std::string& name) {
    unique_hkey key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, ApplicationValuesKey(application).c_str(), 0, kReadAccess, key.put()) !=
        ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    // This first query passes no buffer, so it only learns the value's type and size.
    if (::RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;  // ERROR_FILE_NOT_FOUND: the value was never saved
    std::vector<char> data(size);
    // The value may grow between the two calls; ask again with the new size.
    for (;;) {
        size = static_cast<DWORD>(data.size());
        const LONG status = ::RegQueryValueExA(key.get(), name.c_str(), nullptr, &type,
                                               reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_MORE_DATA) {
            data.resize(size);
            continue;
        }
        if (status != ERROR_SUCCESS) return std::nullopt;
        // The vector shrinks to the size actually returned, which can be smaller than the size
        // asked for.
        data.resize(size);
        break;
    }
    switch (type) {
        case REG_SZ:
            return TextOf(data);
        case REG_EXPAND_SZ:
            return EnvironmentExpanded(TextOf(data));
        case REG_DWORD: {
            // Data shorter than a DWORD cannot hold a number and reads as missing; memcpy reads it
            // whatever the buffer's alignment.
            if (data.size() < sizeof(DWORD)) return std::nullopt;
            DWORD number = 0;
            std::memcpy(&number, data.data(), sizeof number);
            if (number == kMissingNumberMarker) return std::nullopt;
            return std::to_string(number);
        }
        case REG_BINARY:
            return BinaryText(data);
        case REG_MULTI_SZ:
            return MultiStringText(data);
        // Any other stored type, for example a 64-bit number, gives no value.
        default:
            return std::nullopt;
    }
}

}  // namespace nb
