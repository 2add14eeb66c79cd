/*
 * Checks the tab-separated, CRLF-ended log lines FormatLogEntry builds for each kind and the
 * bracketed stamp FormatLogStamp puts before them. Also checks how MapExitRequest turns an exit
 * request into a session result.
 */
#include "core/log/log_line.h"

#include <gtest/gtest.h>

#include "core/session/exit_mapping.h"

namespace nb {
namespace {

TEST(LogLine, EachKindHasItsLayout) {
    // Error and Warning append the code in parentheses, while Success, Skipped and Notice drop it;
    // an unknown kind such as 9 gives an empty string.
    EXPECT_EQ(FormatLogEntry(kLogSuccess, "Update started: x", 7), "Success\tUpdate started: x\r\n");
    EXPECT_EQ(FormatLogEntry(kLogError, "Script: y", -1), "Error\tScript: y (-1)\r\n");
    EXPECT_EQ(FormatLogEntry(kLogWarning, "w", 3), "Warning\tw (3)\r\n");
    EXPECT_EQ(FormatLogEntry(kLogSkipped, "s", 3), "Skipped\ts\r\n");
    EXPECT_EQ(FormatLogEntry(kLogNotice, "n", 3), "Notice\tn\r\n");
    EXPECT_EQ(FormatLogEntry(9, "n", 3), "");
    // tm_year counts from 1900 and tm_mon from zero, so month 0 prints as 01; the stamp is
    // month/day/year with two-digit time fields.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    EXPECT_EQ(FormatLogStamp(t), "[01/02/2026 03:04:05] ");
}

TEST(SessionResult, ExitRequestsMapToTheRightResult) {
    // With the flag set the code is kept; without it, 0 and 3 become 5 while 10 and 12 pass
    // through.
    EXPECT_EQ(MapExitRequest(true, 3), 3);
    EXPECT_EQ(MapExitRequest(true, 0), 0);
    EXPECT_EQ(MapExitRequest(false, 0), 5);
    EXPECT_EQ(MapExitRequest(false, 10), 10);
    EXPECT_EQ(MapExitRequest(false, 12), 12);
    EXPECT_EQ(MapExitRequest(false, 3), 5);
}

}  // namespace
}  // namespace nb
