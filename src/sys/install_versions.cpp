/*
 * Reads a file's version resource once into a buffer and derives two texts from it. The product
 * version comes from the string table of the first listed translation, falling back to the fixed
 * product version. The file version comes from the fixed record only. Either text stays empty when
 * the resource or the fixed record is missing.
 */
#include "sys/install_versions.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "core/text/strings.h"

namespace nb {

namespace {

std::string FourParts(DWORD high, DWORD low) {
    return Format("%d.%d.%d.%d", HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low));
}

std::string TranslatedProductVersion(std::vector<char>& block) {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT size = 0;
    if (!::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                          &size) ||
        !translations || size < sizeof(Translation))
        return std::string();
    // The string table is keyed by eight hex digits, language then code page, so the first
    // translation alone picks the table that is read.
    const std::string query = Format("\\StringFileInfo\\%04x%04x\\ProductVersion", translations[0].language,
                                     translations[0].codePage);
    char* text = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) || !text ||
        length == 0)
        return std::string();
    // The length may count the terminating zero, so the text is cut at the first zero within it.
    return std::string(text, ::strnlen(text, length));
}

}  // namespace

InstallVersions ReadInstallVersions(const std::string& path) {
    InstallVersions versions;
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return versions;
    std::vector<char> block(size);
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return versions;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    const bool hasFixed = ::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) &&
                          fixed && fixedSize >= sizeof(VS_FIXEDFILEINFO);
    versions.product = TranslatedProductVersion(block);
    if (hasFixed) {
        // The fixed product version is used only when the string table gave nothing.
        if (versions.product.empty()) versions.product = FourParts(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        versions.file = FourParts(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    }
    return versions;
}

}  // namespace nb
