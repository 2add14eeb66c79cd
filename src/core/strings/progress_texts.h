#pragma once
// What a progress display shows of a running operation: how much of how much,
// in the unit the total calls for, and the whole percent done.
#include <cstdint>
#include <string>

namespace nb {

// The unit words, in the current language or their English defaults.
struct SizeUnitWords {
    std::string bytes;
    std::string kilobytes;
    std::string megabytes;
};

// "done/total" in one unit chosen by the total: "%0.1f MB/%0.1f MB" (sizes
// divided by 1048576) when it is above 1048576 bytes, "%0.1f KB/%0.1f KB" (by
// 1024) when it is above 1024, else "%llu bytes/%llu bytes".
std::string SizeProgressText(std::uint64_t done, std::uint64_t total, const SizeUnitWords& words);

// The whole percent of done over total (truncated): 0 when there is no total,
// 100 once done reaches it. Exact up to 184 petabytes; beyond, the total is
// divided by 100 first.
int ProgressPercent(std::uint64_t done, std::uint64_t total);

}  // namespace nb
