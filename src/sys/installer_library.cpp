/*
 * Finds the Windows Installer's folder and loads msi.dll from there, wrapping the module in an
 * InstallerLibrary whose Function looks up exports. The folder comes from the registry value when
 * that folder holds msi.dll. Otherwise it is the folder msi.dll loads from by name out of the
 * system folder, and otherwise the system directory. Each branch strips trailing backslashes, so
 * callers can append "\\msi.dll".
 */
#include "sys/installer_library.h"

#include <windows.h>

#include "sys/file_system.h"
#include "sys/handle.h"

namespace nb {

namespace {

class WindowsInstallerLibrary : public InstallerLibrary {
public:
    explicit WindowsInstallerLibrary(unique_hmodule module) : module_(std::move(module)) {}
    void* Function(const char* name) override {
        return reinterpret_cast<void*>(::GetProcAddress(module_.get(), name));
    }

private:
    unique_hmodule module_;
};

std::string WithoutTrailingBackslashes(std::string folder) {
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

std::string RegisteredLocation() {
    unique_hkey key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Installer", 0, KEY_READ,
                        key.put()) != ERROR_SUCCESS)
        return std::string();
    // The size passed is one less than the zeroed buffer, so the last byte stays zero even when
    // the stored string lacks a terminator.
    char value[MAX_PATH * 2] = {};
    DWORD size = sizeof(value) - 1;
    DWORD type = 0;
    if (::RegQueryValueExA(key.get(), "InstallerLocation", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    const std::string location(value);
    // A value of "NONE" is treated as no location.
    return location == "NONE" ? std::string() : location;
}

}  // namespace

std::string InstallerFolder() {
    const std::string registered = WithoutTrailingBackslashes(RegisteredLocation());
    if (!registered.empty() && FileExists(registered + "\\msi.dll")) return registered;
    unique_hmodule byName(::LoadLibraryExA("msi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // Systems without the search flags reject LOAD_LIBRARY_SEARCH_SYSTEM32 as an invalid
    // parameter, so the plain load by name is tried instead.
    if (!byName && ::GetLastError() == ERROR_INVALID_PARAMETER) byName.reset(::LoadLibraryA("msi.dll"));
    if (byName) {
        char path[MAX_PATH * 2] = {};
        const DWORD length = ::GetModuleFileNameA(byName.get(), path, sizeof(path));
        const std::string full(path, length);
        const size_t slash = full.rfind('\\');
        // A zero length means the name could not be read; otherwise the folder is everything
        // before the last backslash.
        if (length > 0 && slash != std::string::npos) return full.substr(0, slash);
    }
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    return WithoutTrailingBackslashes(system);
}

std::unique_ptr<InstallerLibrary> LoadWindowsInstaller() {
    const std::string path = InstallerFolder() + "\\msi.dll";
    unique_hmodule module(::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!module) return nullptr;
    return std::make_unique<WindowsInstallerLibrary>(std::move(module));
}

}  // namespace nb
