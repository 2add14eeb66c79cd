/*
 * Names a Windows version from the platform, the version and build numbers and the product type
 * that the system reports. OperatingSystemName branches on platform and major version: it hands 9x
 * numbers to Win9xName and major 10 to Windows10FamilyName, where the build decides.
 * ClassifyLegacyOs and LegacyOsName give the older enum-based naming, which stops at Windows XP.
 */
#include "core/system/os_name.h"

namespace nb {

namespace {

// Anything up to 4.0 is Windows 95. Above it, a minor of 11 or more is ME, so 4.10 gives Windows
// 98 and 4.90 gives Windows ME.
std::string Win9xName(unsigned major, unsigned minor) {
    const bool above40 = major > 4 || (major == 4 && minor > 0);
    if (!above40) return "Windows 95";
    return minor > 10 ? "Windows ME" : "Windows 98";
}

// Build 22000 gives Windows 11 on a workstation and Windows Server 2022 otherwise. Below that,
// server builds 20348, 17763 and lower give 2022, 2019 and 2016.
std::string Windows10FamilyName(unsigned build, bool workstation) {
    if (build > 21999) return workstation ? "Windows 11" : "Windows Server 2022";
    if (workstation) return "Windows 10";
    if (build > 20347) return "Windows Server 2022";
    if (build > 17762) return "Windows Server 2019";
    return "Windows Server 2016";
}

}  // namespace

std::string OperatingSystemName(const OsVersionNumbers& v) {
    if (v.platform == kPlatformWin9x) return Win9xName(v.major, v.minor);
    if (v.platform != kPlatformNT) return std::string();
    // Domain controllers (2) and servers (3) both take the server names.
    const bool workstation = v.productType == kProductWorkstation;
    if (v.major == 3) return "Windows NT 3";
    if (v.major == 4) return "Windows NT 4";
    if (v.major == 5) {
        if (v.minor == 0) return "Windows 2000";
        if (v.minor == 1) return "Windows XP";
        if (v.minor == 2) return workstation ? "Windows XP" : "Windows Server 2003";
        return std::string();
    }
    if (v.major == 6) {
        switch (v.minor) {
            case 0: return workstation ? "Windows Vista" : "Windows Server 2008";
            case 1: return workstation ? "Windows 7" : "Windows Server 2008 R2";
            case 2: return workstation ? "Windows 8" : "Windows Server 2012";
            case 3: return workstation ? "Windows 8.1" : "Windows Server 2012 R2";
            default: return std::string();
        }
    }
    if (v.major == 10 && v.minor == 0) return Windows10FamilyName(v.build, workstation);
    return std::string();
}

LegacyOs ClassifyLegacyOs(unsigned platform, unsigned major, unsigned minor) {
    if (platform == kPlatformWin9x) {
        if (major < 4 || (major == 4 && minor == 0)) return LegacyOs::Win95;
        return minor > 10 ? LegacyOs::WinME : LegacyOs::Win98;
    }
    if (platform == kPlatformNT) {
        if (major == 3) return LegacyOs::NT3;
        if (major == 4) return LegacyOs::NT4;
        // Unlike OperatingSystemName, this treats every NT 5.x other than 5.0 as XP, whatever the
        // product type, and NT 6 and later fall through to Unknown.
        if (major == 5) return minor == 0 ? LegacyOs::Win2000 : LegacyOs::WinXP;
    }
    return LegacyOs::Unknown;
}

const char* LegacyOsName(LegacyOs os) {
    switch (os) {
        case LegacyOs::Win95: return "Windows 95";
        case LegacyOs::Win98: return "Windows 98";
        case LegacyOs::WinME: return "Windows ME";
        case LegacyOs::NT3: return "Windows NT 3";
        case LegacyOs::NT4: return "Windows NT 4";
        case LegacyOs::Win2000: return "Windows 2000";
        case LegacyOs::WinXP: return "Windows XP";
        case LegacyOs::Unknown: break;
    }
    return "Unknown OS";
}

}  // namespace nb
