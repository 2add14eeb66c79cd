/*
 * Tests the helpers that format a byte count. ResolveSizeUnit picks a unit from the size or from
 * an asked-for index, and FormatSizeNumber writes the count in that unit with the unit's own
 * decimals. GroupThousands puts commas into the whole part of a number text, and SizeUnitMessageId
 * names the message for a unit.
 */
#include "core/strings/formatted_size.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// In automatic mode the unit steps up at each power of 1024: 1023 bytes stay bytes and 1024 become
// kilobytes. Negative sizes stay in bytes. An asked-for index is clamped, so 4 gives megabytes and
// anything above the top gives terabytes.
TEST(FormattedSize, TheUnitFollowsTheSizeUnlessOneIsAskedFor) {
    EXPECT_EQ(ResolveSizeUnit(0, kSizeAutomatic), kSizeBytes);
    EXPECT_EQ(ResolveSizeUnit(1023, kSizeAutomatic), kSizeBytes);
    EXPECT_EQ(ResolveSizeUnit(1024, kSizeAutomatic), kSizeKilobytes);
    EXPECT_EQ(ResolveSizeUnit(1048576, kSizeAutomatic), kSizeMegabytes);
    EXPECT_EQ(ResolveSizeUnit(1073741824.0, kSizeAutomatic), kSizeGigabytes);
    EXPECT_EQ(ResolveSizeUnit(1099511627776.0, kSizeAutomatic), kSizeTerabytes);
    EXPECT_EQ(ResolveSizeUnit(-5, kSizeAutomatic), kSizeBytes);
    EXPECT_EQ(ResolveSizeUnit(5, 4), kSizeMegabytes);
    EXPECT_EQ(ResolveSizeUnit(5, 0), kSizeBytes);         // held to 1: chosen by size
    EXPECT_EQ(ResolveSizeUnit(2048, -7), kSizeKilobytes);  // likewise
    EXPECT_EQ(ResolveSizeUnit(5, 99), kSizeTerabytes);
}

// Bytes show no decimals. For kilobytes, 1536 gives "1.5", while 100 KB and 1048575 bytes
// (1023.999 KB) show no fraction. Megabytes and larger show whole values with two decimals
// ("5.00", "2,048.00"), but 15.26 MB gives "15.3". The separator flag only switches the commas.
TEST(FormattedSize, NumbersCarryTheDigitsOfTheirUnit) {
    struct Case {
        double bytes;
        SizeUnit unit;
        bool separator;
        const char* text;
    } cases[] = {
        {1536, kSizeKilobytes, true, "1.5"},
        {1234567890, kSizeBytes, true, "1,234,567,890"},
        {1234567890, kSizeBytes, false, "1234567890"},
        {102400, kSizeKilobytes, true, "100"},
        {1048575, kSizeKilobytes, true, "1,024"},
        {1048575, kSizeKilobytes, false, "1024"},
        {5 * 1048576.0, kSizeMegabytes, true, "5.00"},
        {15.26 * 1048576.0, kSizeMegabytes, true, "15.3"},
        {3 * 1073741824.0, kSizeGigabytes, true, "3.00"},
        {2048 * 1099511627776.0, kSizeTerabytes, true, "2,048.00"},
        {999, kSizeBytes, true, "999"},
        {-1234, kSizeBytes, true, "-1,234"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatSizeNumber(c.bytes, c.unit, c.separator), c.text) << c.bytes;
}

// Only the digits before a decimal point are grouped, and a leading minus stays outside the groups
// ("-123456.5" gives "-123,456.5"). Texts without digits, such as "inf" or "-nan", pass through
// unchanged, as does the empty text.
TEST(FormattedSize, GroupingTouchesOnlyTheWholePart) {
    EXPECT_EQ(GroupThousands("123"), "123");
    EXPECT_EQ(GroupThousands("1234"), "1,234");
    EXPECT_EQ(GroupThousands("123456"), "123,456");
    EXPECT_EQ(GroupThousands("1234567.8901"), "1,234,567.8901");
    EXPECT_EQ(GroupThousands("-123456.5"), "-123,456.5");
    EXPECT_EQ(GroupThousands("inf"), "inf");
    EXPECT_EQ(GroupThousands("-nan"), "-nan");
    EXPECT_EQ(GroupThousands(""), "");
    EXPECT_STREQ(SizeUnitMessageId(kSizeBytes), "MSG_SIZE_BYTES");
    EXPECT_STREQ(SizeUnitMessageId(kSizeTerabytes), "MSG_SIZE_TERABYTES");
}

}  // namespace
}  // namespace nb
