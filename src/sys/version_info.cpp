/*
 * Reads a file's version resource into FileVersionStrings: the fixed numeric versions formatted as
 * four dotted numbers, and the named strings of the table chosen by the first language and code
 * page pair in the Translation list. The struct is reset first, so an early return leaves every
 * field not yet filled empty.
 */
#include "sys/version_info.h"

#include <windows.h>

#include <vector>

#include "core/text/strings.h"

namespace nb {

namespace {

std::string FixedVersion(DWORD high, DWORD low) {
    return Format("%d.%d.%d.%d", HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low));
}

// A string of the table; "" when absent. The value's length counts its NUL,
// and some resources omit it, so the text ends at the first NUL or at the length.
std::string TableString(std::vector<char>& block, const std::string& table, const char* key) {
    char* value = nullptr;
    UINT length = 0;
    const std::string query = table + key;
    if (!::VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
        return std::string();
    const char* begin = value;
    const char* end = value;
    while (static_cast<UINT>(end - value) < length && *end) ++end;
    return std::string(begin, end);
}

}  // namespace

VersionRead ReadFileVersionStrings(const std::string& path, FileVersionStrings& strings) {
    strings = FileVersionStrings();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return VersionRead::NoVersion;
    std::vector<char> block(size);
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return VersionRead::Unreadable;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // A fixed block shorter than the structure counts as unreadable, so it is never read past its
    // end.
    if (!::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed ||
        fixedSize < sizeof(VS_FIXEDFILEINFO))
        return VersionRead::Unreadable;
    strings.fileVersion = FixedVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS);

    WORD* translation = nullptr;
    UINT translationSize = 0;
    if (!::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                          &translationSize) ||
        !translation || translationSize < 2 * sizeof(WORD)) {
        strings.productVersion = "0";
        return VersionRead::Read;
    }
    // The first pair picks the table: language 0x0409 with code page 0x04b0 gives
    // "\StringFileInfo\040904b0\", and each key is appended to that.
    const std::string table = Format("\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    strings.productVersion = TableString(block, table, "ProductVersion");
    if (strings.productVersion.empty())
        strings.productVersion = FixedVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    strings.companyName = TableString(block, table, "CompanyName");
    strings.fileDescription = TableString(block, table, "FileDescription");
    strings.internalName = TableString(block, table, "InternalName");
    strings.productName = TableString(block, table, "ProductName");
    strings.legalCopyright = TableString(block, table, "LegalCopyright");
    strings.legalTrademarks = TableString(block, table, "LegalTrademarks");
    strings.comments = TableString(block, table, "Comments");
    strings.originalFilename = TableString(block, table, "OriginalFilename");
    strings.privateBuild = TableString(block, table, "PrivateBuild");
    strings.specialBuild = TableString(block, table, "SpecialBuild");
    return VersionRead::Read;
}

// The read's result is ignored; because the struct is reset, a missing or unreadable resource
// comes back as "".
std::string FileVersionText(const std::string& path) {
    FileVersionStrings strings;
    ReadFileVersionStrings(path, strings);
    return strings.fileVersion;
}

std::string FilePrivateBuildText(const std::string& path) {
    FileVersionStrings strings;
    ReadFileVersionStrings(path, strings);
    return strings.privateBuild;
}

}  // namespace nb
