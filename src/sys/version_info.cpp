#include "sys/version_info.h"

#include <windows.h>

#include <vector>

#include "core/text/strings.h"

namespace nb {

namespace {

bool ReadVersionBlock(const std::string& path, std::vector<char>& block) {
    DWORD ignored = 0;
    DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return false;
    block.assign(size, 0);
    return ::GetFileVersionInfoA(path.c_str(), 0, size, block.data()) != FALSE;
}

}  // namespace

std::string FileVersionText(const std::string& path) {
    std::vector<char> block;
    if (!ReadVersionBlock(path, block)) return std::string();
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (!::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &infoSize) || !info ||
        infoSize < sizeof(VS_FIXEDFILEINFO))
        return std::string();
    return Format("%d.%d.%d.%d", HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                  HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS));
}

std::string FilePrivateBuildText(const std::string& path) {
    std::vector<char> block;
    if (!ReadVersionBlock(path, block)) return std::string();
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT translationsSize = 0;
    if (!::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                          &translationsSize) ||
        !translations || translationsSize < sizeof(Translation))
        return std::string();
    const std::string key = Format("\\StringFileInfo\\%04x%04x\\PrivateBuild", translations[0].language,
                                   translations[0].codePage);
    char* text = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&text), &length) || !text)
        return std::string();
    return std::string(text);
}

}  // namespace nb
