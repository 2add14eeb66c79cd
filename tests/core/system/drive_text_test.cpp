/*
 * Tests NormalizeDriveRoot, which turns a letter, a path or a network path into its root ending in
 * a backslash. Also tests the megabyte conversions for drive sizes.
 */
#include "core/system/drive_text.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// The letter keeps its case, and anything after a local drive letter is dropped, even in a
// 5000-character path. A network path keeps only its server and share. An empty argument gives a
// single backslash.
TEST(DriveText, ArgumentsBecomeTheirRoot) {
    const std::string longPath = "D:\\" + std::string(5000, 'x');
    struct Case {
        std::string drive;
        const char* root;
    } cases[] = {
        {"C", "C:\\"},
        {"c:", "c:\\"},
        {"C:\\", "C:\\"},
        {"C:\\Windows\\System32", "C:\\"},
        {"C:relative", "C:\\"},
        {longPath, "D:\\"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"\\\\server\\share\\folder\\file.txt", "\\\\server\\share\\"},
        {"\\\\server", "\\\\server\\"},
        {"", "\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeDriveRoot(c.drive), c.root) << c.drive.substr(0, 40);
}

// MegabytesWithOneDecimal cuts rather than rounds, so one byte short of 2 MB gives 1.9.
// WholeMegabytes cuts the same value to 1.0.
TEST(DriveText, MegabytesAreTruncatedToOneDecimal) {
    const std::uint64_t mb = 1u << 20;
    EXPECT_DOUBLE_EQ(MegabytesWithOneDecimal(0), 0.0);
    EXPECT_DOUBLE_EQ(MegabytesWithOneDecimal(mb), 1.0);
    EXPECT_DOUBLE_EQ(MegabytesWithOneDecimal(mb + mb / 2), 1.5);
    EXPECT_DOUBLE_EQ(MegabytesWithOneDecimal(2 * mb - 1), 1.9);
    EXPECT_DOUBLE_EQ(MegabytesWithOneDecimal(5000ull * 1024 * mb + mb / 10 + 1), 5120000.1);
    EXPECT_DOUBLE_EQ(WholeMegabytes(2 * mb - 1), 1.0);
    EXPECT_DOUBLE_EQ(WholeMegabytes(64ull * 1024 * mb), 65536.0);
}

}  // namespace
}  // namespace nb
