#pragma once
// The texts System.GetDate and System.GetTime make of a calendar date and a
// clock time, by format number.
#include <string>

namespace nb {

struct CalendarDate {
    int year = 0;
    int month = 0;    // 1..12
    int day = 0;      // 1..31
    int weekday = 0;  // 0 Sunday .. 6 Saturday
};

struct ClockTime {
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
};

// The continuous day count scripts use to subtract dates (1 January 2000 is 2451545).
long DayNumber(int year, int month, int day);

// False (and an empty text) for a format the actions do not know.
bool FormatDate(int format, const CalendarDate& date, std::string& text);
bool FormatTime(int format, const ClockTime& time, std::string& text);

}  // namespace nb
