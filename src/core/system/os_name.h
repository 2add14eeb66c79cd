#pragma once
// Names of Windows versions from the numbers the system reports.
#include <string>

namespace nb {

constexpr unsigned kPlatformWin9x = 1;
constexpr unsigned kPlatformNT = 2;
constexpr int kProductWorkstation = 1;

struct OsVersionNumbers {
    unsigned platform = 0;
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
    int productType = 0;  // 1 workstation, 2 domain controller, 3 server
};

// The name System.GetOSName answers; empty for a version it does not know.
std::string OperatingSystemName(const OsVersionNumbers& version);

// The older naming that only tells the systems up to Windows XP apart; newer
// systems are "Unknown OS".
enum class LegacyOs { Unknown, Win95, Win98, WinME, NT3, NT4, Win2000, WinXP };
LegacyOs ClassifyLegacyOs(unsigned platform, unsigned major, unsigned minor);
const char* LegacyOsName(LegacyOs os);

}  // namespace nb
