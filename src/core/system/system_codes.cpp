/*
 * Turns the results reported by the restart, server registration, restore and font services into
 * the engine's last-error codes. Each function is a plain stateless mapping, and a result it does
 * not name falls into a fixed fallback code.
 */
#include "core/system/system_codes.h"

#include "core/project/error_codes.h"

namespace nb {

namespace {

constexpr std::int32_t kTypeLibraryRegistration = static_cast<std::int32_t>(0x80040200u);  // SELFREG_E_TYPELIB
constexpr std::int32_t kClassRegistration = static_cast<std::int32_t>(0x80040201u);        // SELFREG_E_CLASS
constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0x8007000Eu);              // E_OUTOFMEMORY

}  // namespace

int RebootResultCode(bool versionRead, bool restartStarted) {
    if (!versionRead) return err::kErrSysRebootSystemVersionUnavailable;
    return restartStarted ? 0 : 1823;  // ERR_SYS_REBOOT_SYSTEM
}

int ServerRegistrationCode(std::int32_t result, bool registering) {
    // Any non-negative result counts as success, not only zero, as with HRESULTs.
    if (result >= 0) return 0;
    if (result == kTypeLibraryRegistration) return registering ? 1818 : 1820;
    if (result == kClassRegistration) return registering ? 1819 : 1821;
    if (result == kOutOfMemory) return err::kErrOutOfMemory;
    // A failure other than the three named ones gives 1804 when registering and 1822 when
    // unregistering.
    return registering ? 1804 : 1822;
}

int RestoreStatusCode(std::uint32_t status) {
    switch (status) {
        case 10: return err::kErrSysRestoreSafeMode;    // ERROR_BAD_ENVIRONMENT: safe mode
        case 112: return err::kErrSysRestoreDiskFull;
        case 80: return err::kErrSysRestoreFileExists;
        // Status 1359 and every status without a case of its own share the internal-error code.
        case 1359: return err::kErrSysRestoreInternalError;
        case 13: return err::kErrSysRestoreInvalidData;
        case 1058: return err::kErrSysRestoreServiceDisabled;
        case 1460: return err::kErrSysRestoreTimeout;
        default: return err::kErrSysRestoreInternalError;
    }
}

int FontServiceCode(int answer, bool registering) {
    switch (answer) {
        case 0: return 0;
        case 1: return err::kErrSpecifiedFileNotFound;
        case 2: return err::kErrSysInvalidFontName;
        case 3: return registering ? 1809 : 1811;
        // Answers above 3, and any negative answer, give 1810 when registering or 1812 when
        // unregistering.
        default: return registering ? 1810 : 1812;
    }
}

}  // namespace nb
