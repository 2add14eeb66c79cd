#pragma once
// Whether enough time has passed since the previous session, from the stored
// time of that session and the project's interval. The registry and the
// message box around it are the engine's.
#include <cstdint>
#include <string>

#include "core/project/update_interval.h"

namespace nb {

struct UpdateIntervalVerdict {
    bool tooSoon = false;
    // The elapsed time split as the user reads it (meaningful when tooSoon).
    std::int32_t days = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
};

// Times are seconds since 1970 as the registry keeps them (32 bits). The
// difference is taken in signed 32-bit arithmetic, so a stored time ahead of
// the clock counts as too soon.
UpdateIntervalVerdict JudgeUpdateInterval(const UpdateIntervalSettings& interval, std::uint32_t previousSession,
                                          std::uint32_t now);

// The text the user is shown when the session comes too soon.
std::string TooSoonMessage(const UpdateIntervalVerdict& verdict);

}  // namespace nb
