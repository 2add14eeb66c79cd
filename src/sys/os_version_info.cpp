#include "sys/os_version_info.h"

#include "core/system/os_name.h"

namespace nb {

namespace {

using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOEXW*);

// The kernel's own answer. GetVersionEx answers what the program's manifest
// declares it was tested on (8 for a program that declares nothing newer), so a
// program that outlives its manifest would misname every later system.
bool ReadKernelVersion(OSVERSIONINFOEXA& info) {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    // Windows 9x has no such library; those systems answer GetVersionEx truly.
    auto rtlGetVersion = ntdll ? reinterpret_cast<RtlGetVersionFunction>(
                                     reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion")))
                               : nullptr;
    if (!rtlGetVersion) return false;
    OSVERSIONINFOEXW wide{};
    wide.dwOSVersionInfoSize = sizeof wide;
    if (rtlGetVersion(&wide) != 0) return false;
    info = OSVERSIONINFOEXA{};
    info.dwOSVersionInfoSize = sizeof info;
    info.dwMajorVersion = wide.dwMajorVersion;
    info.dwMinorVersion = wide.dwMinorVersion;
    info.dwBuildNumber = wide.dwBuildNumber;
    info.dwPlatformId = wide.dwPlatformId;
    // The service-pack text in the system code page, cut to the record's size.
    if (::WideCharToMultiByte(CP_ACP, 0, wide.szCSDVersion, -1, info.szCSDVersion, sizeof info.szCSDVersion,
                              nullptr, nullptr) == 0)
        info.szCSDVersion[0] = '\0';
    info.szCSDVersion[sizeof info.szCSDVersion - 1] = '\0';
    info.wServicePackMajor = wide.wServicePackMajor;
    info.wServicePackMinor = wide.wServicePackMinor;
    info.wSuiteMask = wide.wSuiteMask;
    info.wProductType = wide.wProductType;
    return true;
}

}  // namespace

bool ReadOsVersion(OSVERSIONINFOEXA& info, bool& extended) {
    extended = ReadKernelVersion(info);
    if (extended) return true;
    info = OSVERSIONINFOEXA{};
    info.dwOSVersionInfoSize = sizeof info;
    extended = ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)) != FALSE;
    if (extended) return true;
    // Systems before the extended record know only the short one.
    info = OSVERSIONINFOEXA{};
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    return ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)) != FALSE;
}

OsVersionInfo::OsVersionInfo() {
    OSVERSIONINFOEXA info;
    bool extended = false;
    if (!ReadOsVersion(info, extended)) {
        isWin95 = 1;
        return;
    }
    queried = true;
    platformId = info.dwPlatformId;
    majorVersion = info.dwMajorVersion;
    minorVersion = info.dwMinorVersion;
    // Windows 9x keeps the version numbers in the build number's high word.
    buildNumber = platformId == VER_PLATFORM_WIN32_WINDOWS ? info.dwBuildNumber & 0xFFFF : info.dwBuildNumber;
    const LegacyOs os = ClassifyLegacyOs(platformId, majorVersion, minorVersion);
    name = LegacyOsName(os);
    isWin95 = os == LegacyOs::Win95;
    isWin98 = os == LegacyOs::Win98;
    isWinME = os == LegacyOs::WinME;
    isNT3 = os == LegacyOs::NT3;
    isNT4 = os == LegacyOs::NT4;
    isWin2000 = os == LegacyOs::Win2000;
    isWinXP = os == LegacyOs::WinXP;
}

}  // namespace nb
