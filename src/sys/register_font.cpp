/*
 * Makes a font usable in two ways: for the running session only, by adding it to or removing it
 * from the system's font table, and for good, by also writing or deleting its entry in the
 * registry's font list. FontRegistrar runs its checks first, then the font table call, then the
 * registry call. It broadcasts the change only when both calls succeeded. The font list key is
 * picked on each call from the system family that OsVersionInfo reports.
 */
#include "sys/register_font.h"

#include <windows.h>

#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/os_version_info.h"

namespace nb {

namespace {

// Bounds the wait for each window, and SMTO_ABORTIFHUNG skips hung windows, so one unresponsive
// window does not hold up the caller for long.
constexpr UINT kFontChangeTimeoutMs = 3000;

void AnnounceFontChange() {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, kFontChangeTimeoutMs, &ignored);
}

bool WriteFontValue(const std::string& name, const std::string& file) {
    unique_hkey key;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, FontListKey(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                          nullptr) != ERROR_SUCCESS)
        return false;
    // The size counts the closing zero that REG_SZ data carries, so "font.ttf" is stored as 9
    // bytes.
    return ::RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                            static_cast<DWORD>(file.size() + 1)) == ERROR_SUCCESS;
}

bool DeleteFontValue(const std::string& name) {
    unique_hkey key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, FontListKey(), 0, KEY_SET_VALUE, key.put()) != ERROR_SUCCESS) return false;
    return ::RegDeleteValueA(key.get(), name.c_str()) == ERROR_SUCCESS;
}

}  // namespace

const char* FontListKey() {
    return OsVersionInfo().IsNT() ? "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"
                                     : "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts";
}

bool AddSessionFont(const std::string& fontFile, bool broadcast) {
    if (::AddFontResourceA(fontFile.c_str()) == 0) return false;
    if (broadcast) AnnounceFontChange();
    return true;
}

bool RemoveSessionFont(const std::string& fontFile, bool broadcast) {
    if (!::RemoveFontResourceA(fontFile.c_str())) return false;
    if (broadcast) AnnounceFontChange();
    return true;
}

int FontRegistrar::Register() const {
    if (!FileExists(fontFile)) return kFileMissing;
    if (fontName.empty()) return kNameEmpty;
    if (::AddFontResourceA(fontFile.c_str()) == 0) return kFontTableFailed;
    if (!WriteFontValue(fontName, fontFile)) return kRegistryFailed;
    if (broadcast) AnnounceFontChange();
    return kDone;
}

int FontRegistrar::Unregister() const {
    if (!FileExists(fontFile)) return kFileMissing;
    if (fontName.empty()) return kNameEmpty;
    if (!::RemoveFontResourceA(fontFile.c_str())) return kFontTableFailed;
    if (!DeleteFontValue(fontName)) return kRegistryFailed;
    if (broadcast) AnnounceFontChange();
    return kDone;
}

}  // namespace nb
