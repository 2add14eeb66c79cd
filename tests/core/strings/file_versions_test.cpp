/*
 * Checks CompareFileVersions, which compares two dot-separated version texts part by part by
 * numeric value and returns -1, 0 or 1. The tables fix how it reads prefixes, signs, padding,
 * stray characters and numbers too large for any integer type.
 */
#include "core/strings/file_versions.h"

#include <gtest/gtest.h>

#include <string>

namespace nb {
namespace {

TEST(FileVersions, PartsAreComparedByValue) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.2", "1.2.0.0", 0},
        {"v2.10", "2.9", 1},
        {"V1.0", "v1.0", 0},
        {"1.0.0.1", "1.0.0.2", -1},
        {"3.5.0.1", "3.5", 1},
        {"10", "9", 1},
        {"1.x", "1.0", 0},
        {"1.2a", "1.0", 0},
        {"1.-1", "1.0", -1},
        {"1.-2", "1.-1", -1},
        {"1.+3", "1.3", 0},
        {"-0", "0", 0},
        {"", "0.0", 0},
        {"", "0.1", -1},
        {"007", "7", 0},
        {" 3.5.0.1 ", "3.5.0.1", 0},
        {"1..2", "1.0.2", 0},
        // Numbers beyond any integer type still compare by value.
        {"1.99999999999999999999", "1.99999999999999999998", 1},
        {"1.4294967296", "1.4294967295", 1},
        {"1.2147483648", "1.-2147483649", 1},
        {"vv1", "0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareFileVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the two texts must negate the result, so every case also checks the reverse
        // order.
        EXPECT_EQ(CompareFileVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

// Only the first 200 parts take part in the comparison. Two hundred ones followed by a 5 therefore
// equal two hundred ones followed by a 0. Turning the 200th part into 2 (the last "1." of the
// prefix becomes "2.") does change the result.
TEST(FileVersions, OnlyTwoHundredPartsCount) {
    std::string same, laterAt201;
    for (int i = 0; i < 200; ++i) same += "1.";
    laterAt201 = same + "5";
    same += "0";
    EXPECT_EQ(CompareFileVersions(laterAt201, same), 0);
    std::string differentAt200 = same.substr(0, same.size() - 3) + "2.0";
    EXPECT_EQ(CompareFileVersions(differentAt200, same), 1);
}

}  // namespace
}  // namespace nb
