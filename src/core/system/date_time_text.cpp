/*
 * Makes date and time texts by format number and computes a continuous day count for date
 * arithmetic. FormatDate knows formats 0 to 7 and FormatTime 0 to 4; any other number clears the
 * text and returns false.
 */
#include "core/system/date_time_text.h"

#include <cstdio>

namespace nb {

namespace {

// Values below 10 get a leading zero; larger ones print in full, and 16 bytes hold any int.
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

}  // namespace

long DayNumber(int year, int month, int day) {
    // January and February count as months 13 and 14 of the previous year, which puts the leap day
    // at the end of the counting year; 1836 is 153 × 12 for that shift. The month term is (153·3 −
    // 457)/5 = 0 for March and (1836 + 153 − 457)/5 = 306 for January, the days of March to
    // December. c/4 − c/100 + c/400 adds the leap days.
    const bool early = month < 3;
    const long c = year - (early ? 1 : 0);
    return c / 4 + ((early ? 1836L : 0L) + 153L * month - 457L) / 5 + c / 400 + 365L * c + day - c / 100 + 1721119L;
}

bool FormatDate(int format, const CalendarDate& date, std::string& text) {
    const std::string month = TwoDigits(date.month);
    const std::string day = TwoDigits(date.day);
    const std::string year = std::to_string(date.year);
    switch (format) {
        case 0: text = month + "/" + day + "/" + year; return true;
        case 1: text = day + "/" + month + "/" + year; return true;
        case 2: text = year + "-" + month + "-" + day; return true;
        case 3: text = std::to_string(DayNumber(date.year, date.month, date.day)); return true;
        case 4: text = month; return true;
        case 5: text = day; return true;
        case 6: text = year; return true;
        // The weekday 0 to 6 is shown as 1 to 7.
        case 7: text = std::to_string(date.weekday + 1); return true;
        default: text.clear(); return false;
    }
}

bool FormatTime(int format, const ClockTime& time, std::string& text) {
    const std::string minute = TwoDigits(time.minute);
    const std::string second = TwoDigits(time.second);
    switch (format) {
        case 0: text = TwoDigits(time.hour) + ":" + minute + ":" + second; return true;
        case 1: {
            // Hour 0 gives "12 ... AM", 12 gives "12 ... PM", 13 gives "1 ... PM"; unlike format 0
            // the hour is not padded.
            const bool morning = time.hour < 12;
            int hour = time.hour % 12;
            if (hour == 0) hour = 12;
            text = std::to_string(hour) + ":" + minute + ":" + second + (morning ? " AM" : " PM");
            return true;
        }
        case 2: text = second; return true;
        case 3: text = minute; return true;
        case 4: text = TwoDigits(time.hour); return true;
        default: text.clear(); return false;
    }
}

}  // namespace nb
