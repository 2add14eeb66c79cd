/*
 * Reads and writes registry keys and values for callers that address roots by number and pass
 * values as text. Each public call opens the key it needs through OpenKey or CreateKey, with the
 * access its step uses, and does one operation. unique_hkey then closes the key when the call
 * returns. Values travel as raw bytes through QueryValue and are turned into text by type, using
 * the conversions of registry_value_text; writes go the other way. Key deletion walks the tree
 * itself, listing each key's children before removing them.
 */
#include "sys/registry_engine.h"

#include "sys/handle.h"
#include "sys/registry_value_text.h"

namespace nb {

namespace {

constexpr REGSAM kReadAccess = KEY_READ;    // 0x20019
constexpr REGSAM kWriteAccess = KEY_WRITE;  // 0x20006

unique_hkey OpenKey(int root, const std::string& subKey, REGSAM access) {
    unique_hkey key;
    if (::RegOpenKeyExA(RegistryRootKey(root), TrimmedSubKey(subKey).c_str(), 0, access, key.put()) != ERROR_SUCCESS)
        key.reset();
    return key;
}

unique_hkey CreateKey(int root, const std::string& subKey, REGSAM access) {
    unique_hkey key;
    if (::RegCreateKeyExA(RegistryRootKey(root), TrimmedSubKey(subKey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          access, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        key.reset();
    return key;
}

// The names of the direct sub-keys, read in full before anything is deleted.
bool ListSubKeys(HKEY key, std::vector<std::string>& names) {
    DWORD count = 0, longest = 0;
    if (::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    // The longest name is reported without its closing zero, hence two characters of slack. Names
    // are appended, so the caller's vector keeps what it already held.
    std::vector<char> buffer(longest + 2);
    for (DWORD i = 0; i < count; ++i) {
        // The length goes in as the buffer size in characters and comes back as the name length
        // without the zero, so it must be reset on each round.
        DWORD length = static_cast<DWORD>(buffer.size());
        const LONG status = ::RegEnumKeyExA(key, i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) return false;
        names.emplace_back(buffer.data(), length);
    }
    return true;
}

bool DeleteTree(HKEY parent, const std::string& name) {
    bool ok = true;
    {
        unique_hkey key;
        if (::RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return false;
        std::vector<std::string> children;
        // The children are collected first because deleting while enumerating by index would shift
        // the indices and skip keys.
        ok = ListSubKeys(key.get(), children);
        // The recursive call comes first in the expression, so one failed child does not stop the
        // deletion of its siblings.
        for (const std::string& child : children) ok = DeleteTree(key.get(), child) && ok;
    }
    // The block above closes this key's handle before the key is deleted from its parent. A key
    // that still has children fails here.
    return ::RegDeleteKeyA(parent, name.c_str()) == ERROR_SUCCESS && ok;
}

// The raw data of a value; false when the value does not exist or cannot be read.
bool QueryValue(HKEY key, const std::string& valueName, DWORD& type, std::vector<char>& data) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        // This first call passes no buffer and only learns the size; a missing value ends here
        // with false.
        if (::RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
        data.assign(size + 2, '\0');  // room for the zeros a string may lack
        // Only the reported size is offered. A value that grew since the first call therefore
        // answers ERROR_MORE_DATA, and the loop measures again, for up to four rounds.
        DWORD got = size;
        const LONG status = ::RegQueryValueExA(key, valueName.c_str(), nullptr, &type,
                                               reinterpret_cast<BYTE*>(data.data()), &got);
        if (status == ERROR_MORE_DATA) continue;  // the value grew in between
        if (status != ERROR_SUCCESS) return false;
        data.resize(got);
        return true;
    }
    return false;
}

// The text stops at the first zero: the bytes "abc\0" give "abc", and data without a zero is taken
// whole.
std::string StringData(const std::vector<char>& data) {
    std::string text(data.begin(), data.end());
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

std::string ExpandEnvironment(const std::string& text) {
    // With no buffer, the call returns the size needed, zero included. An answer of zero means
    // failure, and the text is then returned unexpanded.
    const DWORD needed = ::ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (needed == 0) return text;
    std::vector<char> buffer(needed + 1);
    if (::ExpandEnvironmentStringsA(text.c_str(), buffer.data(), static_cast<DWORD>(buffer.size())) == 0) return text;
    return std::string(buffer.data());
}

}  // namespace

HKEY RegistryRootKey(int root) {
    switch (root) {
        // Number 2 has no case of its own; like any unknown number, it reaches CurrentUser through
        // the default.
        case 0: return HKEY_CLASSES_ROOT;
        case 1: return HKEY_CURRENT_CONFIG;
        case 3: return HKEY_LOCAL_MACHINE;
        case 4: return HKEY_USERS;
        default: return HKEY_CURRENT_USER;
    }
}

std::string TrimmedSubKey(const std::string& subKey) {
    const size_t first = subKey.find_first_not_of('\\');
    if (first == std::string::npos) return std::string();
    return subKey.substr(first, subKey.find_last_not_of('\\') - first + 1);
}

// Read access is enough, since the handle is only tested and then closed. A key that already
// exists also counts as success.
bool RegistryCreateKey(int root, const std::string& subKey) { return static_cast<bool>(CreateKey(root, subKey, kReadAccess)); }

bool RegistryDeleteKey(int root, const std::string& subKey) {
    const std::string path = TrimmedSubKey(subKey);
    if (path.empty()) return false;
    return DeleteTree(RegistryRootKey(root), path);
}

bool RegistryDeleteValue(int root, const std::string& subKey, const std::string& valueName) {
    unique_hkey key = OpenKey(root, subKey, KEY_SET_VALUE);
    return key && ::RegDeleteValueA(key.get(), valueName.c_str()) == ERROR_SUCCESS;
}

bool RegistryKeyExists(int root, const std::string& subKey) { return static_cast<bool>(OpenKey(root, subKey, kReadAccess)); }

bool RegistryHasAccess(int root, const std::string& subKey, DWORD accessMask) {
    return static_cast<bool>(OpenKey(root, subKey, accessMask));
}

bool RegistryGetValue(int root, const std::string& subKey, const std::string& valueName, bool expand,
                      std::string& text) {
    unique_hkey key = OpenKey(root, subKey, kReadAccess);
    if (!key) return false;
    DWORD type = REG_NONE;
    std::vector<char> data;
    if (!QueryValue(key.get(), valueName, type, data)) return false;
    switch (type) {
        case REG_SZ: text = StringData(data); return true;
        // REG_EXPAND_SZ is expanded only on request; otherwise %VAR% references stay in the text
        // as stored.
        case REG_EXPAND_SZ: text = expand ? ExpandEnvironment(StringData(data)) : StringData(data); return true;
        case REG_BINARY: text = BinaryToText(std::vector<unsigned char>(data.begin(), data.end())); return true;
        case REG_DWORD: {
            if (data.size() < sizeof(DWORD)) return false;
            DWORD value = 0;
            // The bytes are read as little-endian: 2A 00 00 00 gives 42. Data shorter than four
            // bytes has been refused just above.
            for (size_t i = 0; i < sizeof(DWORD); ++i)
                value |= static_cast<DWORD>(static_cast<unsigned char>(data[i])) << (8 * i);
            text = std::to_string(value);
            return true;
        }
        case REG_MULTI_SZ: text = MultiStringToText(data); return true;
        // Other types, such as 64-bit numbers, give false and leave text unchanged.
        default: return false;
    }
}

bool RegistryGetValueType(int root, const std::string& subKey, const std::string& valueName, DWORD& type) {
    unique_hkey key = OpenKey(root, subKey, kReadAccess);
    return key && ::RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegistrySetValue(int root, const std::string& subKey, const std::string& valueName, const std::string& text,
                      DWORD type) {
    std::vector<unsigned char> data;
    switch (type) {
        case REG_SZ:
        // The stored string includes its zero, so "abc" becomes 4 bytes.
        case REG_EXPAND_SZ: data.assign(text.c_str(), text.c_str() + text.size() + 1); break;
        case REG_BINARY: data = TextToBinary(text); break;
        case REG_DWORD: {
            const DWORD value = TextToDword(text);
            // The lowest byte goes first: 42 is written as 2A 00 00 00, matching how
            // RegistryGetValue reads it back.
            for (size_t i = 0; i < sizeof(DWORD); ++i) data.push_back(static_cast<unsigned char>(value >> (8 * i)));
            break;
        }
        case REG_MULTI_SZ: {
            const std::vector<char> block = TextToMultiString(text);
            data.assign(block.begin(), block.end());
            break;
        }
        // Unknown types are refused before the key is created, so such a call leaves no new key
        // behind.
        default: return false;
    }
    unique_hkey key = CreateKey(root, subKey, kWriteAccess);
    return key && ::RegSetValueExA(key.get(), valueName.c_str(), 0, type, data.data(),
                                   static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

RegistryListResult RegistryGetKeyNames(int root, const std::string& subKey, std::vector<std::string>& names) {
    unique_hkey key = OpenKey(root, subKey, kReadAccess);
    if (!key) return RegistryListResult::KeyMissing;
    return ListSubKeys(key.get(), names) ? RegistryListResult::Listed : RegistryListResult::EnumerationFailed;
}

RegistryListResult RegistryGetValueNames(int root, const std::string& subKey, std::vector<std::string>& names) {
    unique_hkey key = OpenKey(root, subKey, kReadAccess);
    if (!key) return RegistryListResult::KeyMissing;
    DWORD count = 0, longest = 0;
    if (::RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longest, nullptr,
                           nullptr, nullptr) != ERROR_SUCCESS)
        return RegistryListResult::EnumerationFailed;
    std::vector<char> buffer(longest + 2);
    for (DWORD i = 0; i < count; ++i) {
        DWORD length = static_cast<DWORD>(buffer.size());
        const LONG status =
            ::RegEnumValueA(key.get(), i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) return RegistryListResult::EnumerationFailed;
        // The default value has an empty name, which comes back as length 0.
        names.push_back(length == 0 ? std::string("(Default)") : std::string(buffer.data(), length));
    }
    return RegistryListResult::Listed;
}

}  // namespace nb
