/*
 * Checks the rule that refuses an update when less time than the set interval has passed.
 * JudgeUpdateInterval takes the settings and two 32-bit second counts, the previous time and now.
 * It returns a verdict whose elapsed time, split into parts, TooSoonMessage shows as days, hours
 * and minutes.
 */
#include "core/session/update_interval_rule.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// Every interval built here is enabled, so each case is judged.
UpdateIntervalSettings Interval(int days, int hours, int minutes) {
    UpdateIntervalSettings interval;
    interval.enabled = 1;
    interval.days = days;
    interval.hours = hours;
    interval.minutes = minutes;
    return interval;
}

TEST(UpdateIntervalRule, SplitsTheElapsedTimeAndComparesItWithTheInterval) {
    const std::uint32_t now = 1800000000u;
    struct Case {
        UpdateIntervalSettings interval;
        std::int32_t elapsed;
        bool tooSoon;
        const char* shown;  // the numbers line of the message
    } cases[] = {
        {Interval(1, 0, 0), 3 * 3600, true, "Days: 00, Hours: 03, Minutes: 00"},
        {Interval(1, 0, 0), 25 * 3600, false, "Days: 01, Hours: 01, Minutes: 00"},
        {Interval(1, 5, 30), 2 * 3600 + 10 * 60, true, "Days: 00, Hours: 02, Minutes: 10"},
        {Interval(1, 5, 30), 29 * 3600 + 30 * 60, false, "Days: 01, Hours: 05, Minutes: 30"},
        {Interval(0, 0, 1), 59, true, "Days: 00, Hours: 00, Minutes: 00"},
        {Interval(0, 0, 0), 0, false, "Days: 00, Hours: 00, Minutes: 00"},
        // A stored time ahead of the clock is not an elapsed interval.
        {Interval(0, 1, 0), -2 * 3600, true, "Days: 00, Hours: -2, Minutes: 00"},
    };
    // The cases show that an elapsed time equal to the interval is not too soon (29 h 30 min
    // against 1 day 5 h 30 min) and that seconds are dropped (59 s shows 00 minutes). A previous
    // time 2 h ahead gives -2 hours and too soon.
    for (const Case& c : cases) {
        const UpdateIntervalVerdict verdict =
            JudgeUpdateInterval(c.interval, now - static_cast<std::uint32_t>(c.elapsed), now);
        EXPECT_EQ(verdict.tooSoon, c.tooSoon) << c.elapsed;
        EXPECT_EQ(TooSoonMessage(verdict),
                  std::string("Sorry not enough time has elapsed since your previous update:\r\n") + c.shown);
    }
}

TEST(UpdateIntervalRule, ACounterThatWrappedStillMeasuresTheTimeBetween) {
    // The previous session just before the 32-bit counter wrapped, now just after.
    const UpdateIntervalVerdict verdict = JudgeUpdateInterval(Interval(0, 1, 0), 0xFFFFFF00u, 0x100u);
    EXPECT_TRUE(verdict.tooSoon);
    EXPECT_EQ(verdict.minutes, 8);
}

}  // namespace
}  // namespace nb
