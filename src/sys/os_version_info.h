#pragma once
// The running system's version: the extended record the System actions read,
// and the older classification the system-change engines branch on.
#include <windows.h>

#include <string>

namespace nb {

// The extended version record (size field set) of the system that really
// runs, whatever versions the program's manifest declares; false when the
// system does not give one. `extended` tells whether the product type,
// service-pack numbers and suite mask are filled in.
bool ReadOsVersion(OSVERSIONINFOEXA& info, bool& extended);

class OsVersionInfo {
public:
    OsVersionInfo();

    int isWin95 = 0;
    int isWin98 = 0;
    int isWinME = 0;
    int isNT3 = 0;
    int isNT4 = 0;
    int isWin2000 = 0;
    int isWinXP = 0;
    DWORD platformId = VER_PLATFORM_WIN32_WINDOWS;
    DWORD majorVersion = 0;
    DWORD minorVersion = 0;
    DWORD buildNumber = 0;
    std::string name = "Unknown OS";
    bool queried = false;  // false when the version query failed

    bool IsNT() const { return queried && platformId == VER_PLATFORM_WIN32_NT; }
};

}  // namespace nb
