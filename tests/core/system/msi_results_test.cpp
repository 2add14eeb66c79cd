/*
 * Tests how Windows Installer results become the engine's codes, which of them count as success,
 * and how a packed usage date unpacks.
 */
#include "core/system/msi_results.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// Only 0 maps to 0. Each other listed result has its own code, and 4260 and 4261 map to
// themselves.
TEST(MsiResults, InstallerValuesBecomeTheEnginesCodes) {
    const std::pair<std::uint32_t, int> cases[] = {
        {0, 0},       {2, 1000},    {5, 1004},    {6, 4259},    {13, 4257},   {14, 4262},   {87, 4253},
        {112, 1825},  {234, 4254},  {1006, 4256}, {1601, 4217}, {1602, 4203}, {1603, 4204}, {1605, 4206},
        {1613, 4218}, {1617, 4240}, {1624, 4235}, {1634, 4234}, {1638, 4239},
        // 1639, the invalid command line, has the code for it.
        {1639, 4240}, {1640, 4241}, {1641, 4242}, {1651, 4252}, {3010, 4255}, {4260, 4260}, {4261, 4261},
        {0x80004005u, 4258},
        // Any other failure is the general one: it never reads as success.
        {1, 4258},    {259, 4258},  {1652, 4258}, {3011, 4258}, {0xFFFFFFFFu, 4258},
    };
    for (const auto& c : cases) EXPECT_EQ(MsiResultCode(c.first), c.second) << c.first;
}

// Alongside 0, 1641 and 3010 count as success. Every other value tried fails, and that includes 1.
TEST(MsiResults, RestartResultsAreSuccesses) {
    for (std::uint32_t value : {0u, 1641u, 3010u}) EXPECT_TRUE(MsiSucceeded(value)) << value;
    for (std::uint32_t value : {1u, 1603u, 1639u, 0x80004005u}) EXPECT_FALSE(MsiSucceeded(value)) << value;
}

// The day is in the low five bits, the month in the next four, and the years since 1980 above
// them. For example, 0x2A2F is 21 << 9 | 1 << 5 | 15, which is 15 January 2001, and 0 gives year
// 1980.
TEST(MsiResults, UsageDatesUnpack) {
    const MsiUsageDate date = UnpackMsiUsageDate(0x2A2F);
    EXPECT_EQ(date.day, 15);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.year, 2001);
    const MsiUsageDate zero = UnpackMsiUsageDate(0);
    EXPECT_EQ(zero.year, 1980);
}

}  // namespace
}  // namespace nb
