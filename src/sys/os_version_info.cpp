#include "sys/os_version_info.h"

#include "core/system/os_name.h"

namespace nb {

bool ReadOsVersion(OSVERSIONINFOEXA& info, bool& extended) {
    info = OSVERSIONINFOEXA{};
    info.dwOSVersionInfoSize = sizeof info;
    extended = ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)) != FALSE;
    if (extended) return true;
    // Systems before the extended record know only the short one.
    info = OSVERSIONINFOEXA{};
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    return ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)) != FALSE;
}

CQBOSVersionInfo::CQBOSVersionInfo() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!::GetVersionExA(&info)) {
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
