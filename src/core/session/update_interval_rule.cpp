/*
 * Decides whether a new session comes too soon after the previous one, and words the message shown
 * when it does. JudgeUpdateInterval compares the stored session time with the project's interval,
 * and TooSoonMessage formats the days, hours and minutes that verdict holds.
 */
#include "core/session/update_interval_rule.h"

#include "core/text/strings.h"

namespace nb {

UpdateIntervalVerdict JudgeUpdateInterval(const UpdateIntervalSettings& interval, std::uint32_t previousSession,
                                          std::uint32_t now) {
    // The unsigned subtraction wraps, and the cast makes a stored time ahead of the clock a
    // negative elapsed value. For example, 93784 seconds splits into 1 day, 26 total hours, 2
    // hours and 3 minutes.
    const std::int32_t elapsed = static_cast<std::int32_t>(now - previousSession);
    const std::int32_t totalHours = elapsed / 3600;
    UpdateIntervalVerdict verdict;
    verdict.days = elapsed / 86400;
    verdict.hours = totalHours - verdict.days * 24;
    verdict.minutes = elapsed / 60 - totalHours * 60;
    // Wide arithmetic: a project's interval of many days must not wrap.
    const std::int64_t required = static_cast<std::int64_t>(interval.days) * 86400 +
                                  static_cast<std::int64_t>(interval.hours) * 3600 +
                                  static_cast<std::int64_t>(interval.minutes) * 60;
    // The 32-bit elapsed value widens to 64 bits for this comparison, so a negative elapsed is
    // always below any non-negative requirement.
    verdict.tooSoon = elapsed < required;
    return verdict;
}

std::string TooSoonMessage(const UpdateIntervalVerdict& verdict) {
    // The casts give the three %02d fields plain int arguments.
    return Format("Sorry not enough time has elapsed since your previous update:\r\nDays: %02d, Hours: %02d, "
                  "Minutes: %02d",
                  static_cast<int>(verdict.days), static_cast<int>(verdict.hours), static_cast<int>(verdict.minutes));
}

}  // namespace nb
