/*
 * Tests OdbcBuffer, which turns text with "\0" escapes into a fixed-size buffer of null-ended
 * pairs, and OdbcInstallerErrorCode.
 */
#include "core/system/odbc_text.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// Each "\0" escape becomes a null byte, other backslashes stay, and one more null byte follows the
// text. The buffer is kOdbcTextLimit + 2 bytes long: 1000 characters fit and 1001 are refused.
TEST(OdbcText, BackslashZeroEndsEachPairAndTheBufferEndsTheList) {
    struct Case {
        std::string text;
        std::string start;  // the buffer's first bytes
    } cases[] = {
        {"", std::string("\0\0", 2)},
        {"DSN=Mine\\0Database=x.db\\0", std::string("DSN=Mine\0Database=x.db\0\0", 25)},
        {"a\\1\\", std::string("a\\1\\\0", 5)},
        {"\\\\0", std::string("\\\0\0", 3)},
        {std::string(1000, 'k'), std::string(1000, 'k') + std::string("\0", 1)},
    };
    for (const Case& c : cases) {
        const auto buffer = OdbcBuffer(c.text);
        ASSERT_TRUE(buffer) << c.text;
        EXPECT_EQ(buffer->size(), kOdbcTextLimit + 2);
        EXPECT_EQ(buffer->substr(0, c.start.size()), c.start) << c.text;
    }
    EXPECT_FALSE(OdbcBuffer(std::string(1001, 'k')));
}

// Installer errors 1 to 22 map in order onto 3500 to 3521. Zero, 23 and negative values fall back
// to 3500, the code for error 1.
TEST(OdbcText, InstallerErrorsMapInOrder) {
    const std::pair<long, int> cases[] = {{1, 3500}, {2, 3501}, {11, 3510}, {22, 3521}, {0, 3500}, {23, 3500}, {-1, 3500}};
    for (const auto& c : cases) EXPECT_EQ(OdbcInstallerErrorCode(c.first), c.second) << c.first;
}

}  // namespace
}  // namespace nb
