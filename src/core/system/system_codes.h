#pragma once
// How the answers of the system-change services become the last-error codes
// of the System actions.
#include <cstdint>

namespace nb {

// System.Reboot: 1801 when the system version could not be read, 1823 when the
// restart was not started (the user gave up retrying), else 0.
int RebootResultCode(bool versionRead, bool restartStarted);

// The negative result of DllRegisterServer (registering) or DllUnregisterServer.
int ServerRegistrationCode(std::int32_t result, bool registering);

// The restore service's status after a failed call. A failure with a status
// the service does not name is an internal error.
int RestoreStatusCode(std::uint32_t status);

// The font service's answer (0..4) for System.RegisterFont / UnregisterFont
// with permanent set.
int FontServiceCode(int answer, bool registering);

}  // namespace nb
