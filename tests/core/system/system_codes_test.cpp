/*
 * Tests how outcomes of a restart, a server registration, a restore and a font service answer
 * become engine codes. Registering and unregistering often differ.
 */
#include "core/system/system_codes.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// A restart that did not happen is reported, not hidden behind 0.
TEST(SystemCodes, RebootReportsARestartThatDidNotStart) {
    // Only both flags set gives 0. The first flag alone gives 1823, and neither flag gives 1801.
    EXPECT_EQ(RebootResultCode(true, true), 0);
    EXPECT_EQ(RebootResultCode(true, false), 1823);
    EXPECT_EQ(RebootResultCode(false, false), 1801);
}

// A result with the top bit clear counts as success whatever its value, so 1 gives 0. 0x8007000E
// gives 1041 in both directions, while the other failures have separate codes for registering and
// unregistering.
TEST(SystemCodes, ServerRegistrationFailures) {
    struct Case {
        std::uint32_t result;
        int registering, unregistering;
    } cases[] = {
        {0, 0, 0},
        {1, 0, 0},
        {0x80040200u, 1818, 1820},
        {0x80040201u, 1819, 1821},
        {0x8007000Eu, 1041, 1041},
        {0x80004005u, 1804, 1822},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServerRegistrationCode(static_cast<std::int32_t>(c.result), true), c.registering) << c.result;
        EXPECT_EQ(ServerRegistrationCode(static_cast<std::int32_t>(c.result), false), c.unregistering) << c.result;
    }
}

// Statuses not listed, 0 among them, share 1827 with 1359.
TEST(SystemCodes, RestoreStatuses) {
    const std::pair<std::uint32_t, int> cases[] = {
        {10, 1824}, {112, 1825}, {80, 1826}, {1359, 1827}, {13, 1828},
        {1058, 1829}, {1460, 1830}, {0, 1827}, {5, 1827},
    };
    for (const auto& c : cases) EXPECT_EQ(RestoreStatusCode(c.first), c.second) << c.first;
}

// Answers 0 to 2 map the same way in both directions, and only 3 and 4 depend on it.
TEST(SystemCodes, FontServiceAnswers) {
    const int registering[] = {0, 1000, 1808, 1809, 1810};
    const int unregistering[] = {0, 1000, 1808, 1811, 1812};
    for (int answer = 0; answer < 5; ++answer) {
        EXPECT_EQ(FontServiceCode(answer, true), registering[answer]);
        EXPECT_EQ(FontServiceCode(answer, false), unregistering[answer]);
    }
}

}  // namespace
}  // namespace nb
