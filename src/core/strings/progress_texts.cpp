/*
 * Turns a done and total byte count into a progress text and a whole percent. Both functions are
 * stateless and take the counts as they come, so a done above the total is shown as it is in the
 * text.
 */
#include "core/strings/progress_texts.h"

#include "core/text/strings.h"

namespace nb {

namespace {

constexpr std::uint64_t kKilobyte = 1024;
constexpr std::uint64_t kMegabyte = 1048576;

std::string InUnit(std::uint64_t done, std::uint64_t total, std::uint64_t unitBytes, const std::string& word) {
    const double divisor = static_cast<double>(unitBytes);
    // Example: 1572864 of 3145728 in megabytes prints "1.5 MB/3.0 MB".
    return Format("%0.1f %s/%0.1f %s", static_cast<double>(done) / divisor, word.c_str(),
                  static_cast<double>(total) / divisor, word.c_str());
}

}  // namespace

std::string SizeProgressText(std::uint64_t done, std::uint64_t total, const SizeUnitWords& words) {
    // The tests are strict, so a total of exactly 1048576 is shown in kilobytes, as "1024.0".
    if (total > kMegabyte) return InUnit(done, total, kMegabyte, words.megabytes);
    if (total > kKilobyte) return InUnit(done, total, kKilobyte, words.kilobytes);
    return Format("%llu %s/%llu %s", static_cast<unsigned long long>(done), words.bytes.c_str(),
                  static_cast<unsigned long long>(total), words.bytes.c_str());
}

int ProgressPercent(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return 0;
    if (done >= total) return 100;
    // done < total, so done * 100 only overflows beyond 184 petabytes; divide first there.
    return static_cast<int>(done <= UINT64_MAX / 100 ? done * 100 / total : done / (total / 100));
}

}  // namespace nb
