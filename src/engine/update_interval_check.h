#pragma once
// The session's minimum-interval step: the time of the previous session is the
// REG_DWORD "UI" (seconds since 1970, UTC) under the project's root and key.
#include <windows.h>

#include <cstdint>
#include <string>

#include "core/project/update_interval.h"

namespace nb {

// The one translation of the interval record's root numbering (0 ClassesRoot,
// 1 CurrentUser, 2 LocalMachine, 3 Users, 4 CurrentConfig, 5 PerformanceData,
// 6 DynData) into a root key; nullptr for any other value. The registry
// actions number their roots differently and translate on their own.
HKEY UpdateIntervalRootKey(std::int32_t root);

// False when the key, the value, or a 32-bit number in it is missing.
bool ReadLastSessionTime(const UpdateIntervalSettings& interval, std::uint32_t& time);
// Creates the key when needed; failures are left unreported.
void WriteLastSessionTime(const UpdateIntervalSettings& interval, std::uint32_t time);

struct UpdateIntervalOutcome {
    bool tooSoon = false;
    std::string message;  // what the user is told when tooSoon
};

// Decides this session at `now`. An allowed session records `now`; a session
// that came too soon leaves the previous time in place, so retrying early again
// and again never wears the interval down. A disabled interval reads nothing.
UpdateIntervalOutcome CheckUpdateInterval(const UpdateIntervalSettings& interval, std::uint32_t now);

// Seconds since 1970 by the system clock, as the registry keeps them.
std::uint32_t CurrentSessionTime();

}  // namespace nb
