#pragma once
// What the Windows Installer's return values mean to scripts.
#include <cstdint>

namespace nb {

// The engine's code for an installer return value: 0 for success; the
// installer's "success, restart required" (3010) and "success, restart
// started" (1641) keep codes of their own (MsiSucceeded tells they are
// successes); 1639, an invalid command line, and 1617 each have theirs; every
// other failure without a code of its own is the general installer failure,
// so no failure ever reads as success.
int MsiResultCode(std::uint32_t installerValue);

// True for the installer's successes: 0 and the two restart results.
bool MsiSucceeded(std::uint32_t installerValue);

// The packed date of last use that the installer reports for a feature.
struct MsiUsageDate {
    int day, month, year;
};
MsiUsageDate UnpackMsiUsageDate(std::uint16_t packed);

}  // namespace nb
