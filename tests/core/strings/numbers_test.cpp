/*
 * Tests the numeric conversions. TruncateToInt and TruncateToUInt32 cut doubles toward zero and
 * give defined results outside their range. RoundHalfUp rounds to a signed count of decimal
 * places, and ParseHexNumber reads hexadecimal text as an unsigned 32-bit value.
 */
#include "core/strings/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace nb {
namespace {

// Values beyond the int range, infinity included, saturate at INT_MAX or INT_MIN. NaN gives 0.
TEST(Numbers, TruncationTowardZeroStaysInRange) {
    EXPECT_EQ(TruncateToInt(2.9), 2);
    EXPECT_EQ(TruncateToInt(-2.9), -2);
    EXPECT_EQ(TruncateToInt(2.5), 2);
    EXPECT_EQ(TruncateToInt(1e12), INT_MAX);
    EXPECT_EQ(TruncateToInt(-1e12), INT_MIN);
    EXPECT_EQ(TruncateToInt(std::numeric_limits<double>::infinity()), INT_MAX);
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}

// A value whose truncation fits either uint32 or int32 keeps its 32-bit pattern: -1.0 gives
// 0xFFFFFFFF, and -2.5 truncates to -2, which gives 0xFFFFFFFE. Results below -2147483648 or above
// 4294967295 after truncation, both infinities and NaN all give 0 instead of wrapping.
TEST(Numbers, TruncationTo32BitsKeepsSignedPatternsAndDropsTheRest) {
    struct Case {
        double value;
        std::uint32_t bits;
    } cases[] = {
        {0.0, 0u},
        {7.9, 7u},
        {4294967295.0, 0xFFFFFFFFu},
        {4294967295.9, 0xFFFFFFFFu},
        {4294967296.0, 0u},
        {-0.9, 0u},
        {-1.0, 0xFFFFFFFFu},
        {-2.5, 0xFFFFFFFEu},
        {-2147483648.0, 0x80000000u},
        {-2147483648.9, 0x80000000u},
        {-2147483649.0, 0u},
        {1e300, 0u},
        {-1e300, 0u},
        {std::numeric_limits<double>::infinity(), 0u},
        {-std::numeric_limits<double>::infinity(), 0u},
        {std::nan(""), 0u},
    };
    for (const Case& c : cases) EXPECT_EQ(TruncateToUInt32(c.value), c.bits) << c.value;
}

// Halves go toward positive infinity, so 2.5 gives 3 and -2.5 gives -2. A negative place count
// rounds to tens and beyond: 125 at -1 gives 130. At 400 places the value is returned as is, and
// at -400 it becomes 0. 1e300 at 10 places comes back unchanged rather than overflowing, and
// infinity and NaN pass through.
TEST(Numbers, RoundingGoesHalfUp) {
    struct Case {
        double value;
        int places;
        double rounded;
    } cases[] = {
        {1.25, 1, 1.3}, {-2.5, 0, -2.0}, {2.5, 0, 3.0},   {2.4, 0, 2.0},      {-2.6, 0, -3.0},
        {125, -1, 130}, {3.14159, 2, 3.14}, {0.0, 5, 0.0}, {1e300, 10, 1e300}, {12345.678, 400, 12345.678},
        {5.0, -400, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.value, c.places), c.rounded) << c.value << " " << c.places;
    EXPECT_TRUE(std::isinf(RoundHalfUp(std::numeric_limits<double>::infinity(), 2)));
    EXPECT_TRUE(std::isnan(RoundHalfUp(std::nan(""), 2)));
}

// Leading blanks and tabs, one sign and a 0x or 0X prefix are skipped. Reading stops at the first
// non-hex character, so "12zz" reads 0x12 = 18. A minus negates modulo 2^32. Values wider than 32
// bits give 0xFFFFFFFF in either sign, but leading zeros do not count toward that width. Text
// without digits gives 0; this includes "0x" alone and a sign followed by a blank.
TEST(Numbers, HexadecimalTextsReadAsUnsigned32Bits) {
    struct Case {
        const char* text;
        std::uint32_t value;
    } cases[] = {
        {"FF", 255u},          {"0x1A", 26u},         {"  \t0Xff", 255u},     {"ffffffff", 0xFFFFFFFFu},
        {"-1", 0xFFFFFFFFu},   {"+10", 16u},          {"12zz", 18u},          {"", 0u},
        {"zz", 0u},            {"0x", 0u},            {"0xg", 0u},            {"100000000", 0xFFFFFFFFu},
        {"-100000000", 0xFFFFFFFFu}, {"00000000000000ff", 255u}, {"- 1", 0u},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHexNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace nb
