#include "core/system/system_codes.h"

namespace nb {

namespace {

constexpr std::int32_t kTypeLibraryRegistration = static_cast<std::int32_t>(0x80040200u);  // SELFREG_E_TYPELIB
constexpr std::int32_t kClassRegistration = static_cast<std::int32_t>(0x80040201u);        // SELFREG_E_CLASS
constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0x8007000Eu);              // E_OUTOFMEMORY

}  // namespace

int RebootResultCode(bool versionRead, bool restartStarted) {
    if (!versionRead) return 1801;  // ERR_SYS_REBOOT_SYSTEM_VERSION_UNAVAILABLE
    return restartStarted ? 0 : 1823;  // ERR_SYS_REBOOT_SYSTEM
}

int ServerRegistrationCode(std::int32_t result, bool registering) {
    if (result >= 0) return 0;
    if (result == kTypeLibraryRegistration) return registering ? 1818 : 1820;
    if (result == kClassRegistration) return registering ? 1819 : 1821;
    if (result == kOutOfMemory) return 1041;
    return registering ? 1804 : 1822;
}

int RestoreStatusCode(std::uint32_t status) {
    switch (status) {
        case 10: return 1824;    // ERROR_BAD_ENVIRONMENT: safe mode
        case 112: return 1825;   // ERROR_DISK_FULL
        case 80: return 1826;    // ERROR_FILE_EXISTS
        case 1359: return 1827;  // ERROR_INTERNAL_ERROR
        case 13: return 1828;    // ERROR_INVALID_DATA
        case 1058: return 1829;  // ERROR_SERVICE_DISABLED
        case 1460: return 1830;  // ERROR_TIMEOUT
        default: return 1827;
    }
}

int FontServiceCode(int answer, bool registering) {
    switch (answer) {
        case 0: return 0;
        case 1: return 1000;  // ERR_SPECIFIED_FILE_NOT_FOUND
        case 2: return 1808;
        case 3: return registering ? 1809 : 1811;
        default: return registering ? 1810 : 1812;
    }
}

}  // namespace nb
