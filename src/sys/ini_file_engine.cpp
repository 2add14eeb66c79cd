/*
 * Reads and writes one settings file through the Win32 private profile functions, using path_ as
 * set by SetFile beforehand. Answers that list several names arrive as one buffer of
 * zero-terminated pieces, which SplitAtZeros cuts into strings.
 */
#include "sys/ini_file_engine.h"

#include <windows.h>

#include "sys/file_system.h"

namespace nb {

namespace {

// These buffer sizes are fixed, and a value longer than kValueBuffer is cut short by
// GetPrivateProfileStringA.
constexpr DWORD kValueBuffer = 8192;
constexpr DWORD kSectionNamesBuffer = 32767;
constexpr DWORD kSectionBuffer = 65534;

// The zero-separated pieces of a profile answer of `length` characters.
std::vector<std::string> SplitAtZeros(const std::vector<char>& buffer, DWORD length) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // An empty piece ends the list. For "a\0b\0" with length 4, the pieces are "a" and "b", and
    // the loop stops when start reaches 4.
    while (start < length && buffer[start] != '\0') {
        size_t end = start;
        while (end < length && buffer[end] != '\0') ++end;
        pieces.emplace_back(buffer.data() + start, end - start);
        start = end + 1;
    }
    return pieces;
}

}  // namespace

bool IniFile::SetFile(const std::string& path, bool mustExist) {
    path_.clear();
    if (path.empty()) return false;
    // The first call, with size 0, returns the size needed including the terminator, and the
    // second call fills the buffer.
    const DWORD needed = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return false;
    std::vector<char> buffer(needed + 1);
    const DWORD length = ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    // Any answer that does not fit the buffer is refused, and path_ stays empty.
    if (length == 0 || length >= buffer.size()) return false;
    path_.assign(buffer.data(), length);
    if (mustExist && !FileExists(path_)) {
        path_.clear();
        return false;
    }
    return true;
}

std::string IniFile::GetValue(const std::string& section, const std::string& valueName) const {
    std::vector<char> buffer(kValueBuffer, '\0');
    // A missing value, section or file all answer the "" default, so they cannot be told apart
    // from an empty value.
    const DWORD length = ::GetPrivateProfileStringA(section.c_str(), valueName.c_str(), "", buffer.data(),
                                                    kValueBuffer, path_.c_str());
    return std::string(buffer.data(), length);
}

bool IniFile::SetValue(const std::string& section, const std::string& valueName, const std::string& value) const {
    return ::WritePrivateProfileStringA(section.c_str(), valueName.c_str(), value.c_str(), path_.c_str()) != FALSE;
}

bool IniFile::DeleteValue(const std::string& section, const std::string& valueName) const {
    // Passing a null value removes this one key.
    return ::WritePrivateProfileStringA(section.c_str(), valueName.c_str(), nullptr, path_.c_str()) != FALSE;
}

bool IniFile::DeleteSection(const std::string& section) const {
    // Passing a null key removes the whole section with all its values.
    return ::WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, path_.c_str()) != FALSE;
}

bool IniFile::GetSectionNames(std::vector<std::string>& names) const {
    std::vector<char> buffer(kSectionNamesBuffer, '\0');
    const DWORD length = ::GetPrivateProfileSectionNamesA(buffer.data(), kSectionNamesBuffer, path_.c_str());
    // A length of size minus 2 is what the function returns when the names do not fit, so a full
    // buffer is reported as failure rather than as a cut-short list.
    if (length >= kSectionNamesBuffer - 2) return false;
    names = SplitAtZeros(buffer, length);
    return true;
}

bool IniFile::GetValueNames(const std::string& section, std::vector<std::string>& names) const {
    std::vector<char> buffer(kSectionBuffer, '\0');
    const DWORD length = ::GetPrivateProfileSectionA(section.c_str(), buffer.data(), kSectionBuffer, path_.c_str());
    if (length >= kSectionBuffer - 2) return false;
    names.clear();
    // Each line has the form "name=value", and the name is the text before the first '='. A line
    // without '=' is kept whole.
    for (const std::string& line : SplitAtZeros(buffer, length)) names.push_back(line.substr(0, line.find('=')));
    return true;
}

}  // namespace nb
