/*
 * Tests FormatDate and FormatTime, which write a date or clock time by a numbered format and
 * return false for an unknown format. Also tests DayNumber, a running count of days.
 */
#include "core/system/date_time_text.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// Format 3 writes the day number, formats 4 to 6 write month, day and year alone, and format 7
// writes 6 for a fourth field of 5. A failed call empties the text even if it held something, and
// negative formats fail too.
TEST(DateTimeText, DatesByFormat) {
    const CalendarDate date{2007, 3, 9, 5};
    struct Case {
        int format;
        const char* text;
    } cases[] = {
        {0, "03/09/2007"}, {1, "09/03/2007"}, {2, "2007-03-09"}, {3, "2454169"}, {4, "03"},
        {5, "09"},         {6, "2007"},       {7, "6"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_TRUE(FormatDate(c.format, date, text)) << c.format;
        EXPECT_EQ(text, c.text) << c.format;
    }
    std::string text = "stale";
    EXPECT_FALSE(FormatDate(8, date, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(FormatDate(-1, date, text));
}

// 1 January 2000 is day 2451545. Consecutive days differ by one across 29 February 2000, across
// the end of February 1900 (which has no 29th) and across a year's end.
TEST(DateTimeText, DayNumbersCountAcrossMonthsAndLeapDays) {
    EXPECT_EQ(DayNumber(2000, 1, 1), 2451545);
    EXPECT_EQ(DayNumber(2000, 2, 29) + 1, DayNumber(2000, 3, 1));
    EXPECT_EQ(DayNumber(1900, 2, 28) + 1, DayNumber(1900, 3, 1));
    EXPECT_EQ(DayNumber(2023, 12, 31) + 1, DayNumber(2024, 1, 1));
}

// Format 0 is 24-hour with padding. Format 1 is 12-hour with an unpadded hour, where midnight
// shows as 12 AM and noon as 12 PM. Formats 2 to 4 give seconds, minutes and hours in two digits.
TEST(DateTimeText, TimesByFormat) {
    struct Case {
        int format;
        ClockTime time;
        const char* text;
    } cases[] = {
        {0, {0, 5, 9}, "00:05:09"},    {1, {0, 5, 9}, "12:05:09 AM"},  {1, {12, 0, 0}, "12:00:00 PM"},
        {1, {13, 7, 0}, "1:07:00 PM"}, {1, {11, 59, 59}, "11:59:59 AM"}, {2, {13, 7, 4}, "04"},
        {3, {13, 7, 4}, "07"},         {4, {9, 7, 4}, "09"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_TRUE(FormatTime(c.format, c.time, text)) << c.text;
        EXPECT_EQ(text, c.text);
    }
    std::string text;
    EXPECT_FALSE(FormatTime(5, {1, 2, 3}, text));
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace nb
