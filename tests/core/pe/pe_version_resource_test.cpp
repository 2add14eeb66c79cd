/*
 * Reads two fixture DLLs, one 32-bit and one 64-bit, and expects the same fixed file version and
 * PrivateBuild string from both. Then feeds ReadPeVersionInfo damaged and truncated copies, which
 * it must refuse or read without leaving the buffer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/pe/pe_version_resource.h"

namespace nb {
namespace {

// A missing fixture gives an empty vector, which the ASSERT_FALSE checks catch.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(NB_TEST_DATA) + "/pe/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixtures are built by tests/data/pe/make_fixtures.sh with mingw-w64.
TEST(PeVersionResource, ReadsFixedVersionAndFirstTranslationsPrivateBuild) {
    for (const char* name : {"version_fixture_32.dll", "version_fixture_64.dll"}) {
        const std::vector<std::uint8_t> file = Fixture(name);
        ASSERT_FALSE(file.empty()) << name;
        PeVersionInfo info;
        ASSERT_TRUE(ReadPeVersionInfo(file, info)) << name;
        EXPECT_EQ(info.fileVersion, "3.5.1207.42") << name;
        EXPECT_EQ(info.privateBuild, "NB-FIXTURE-7f3a") << name;
    }
}

TEST(PeVersionResource, DamagedFilesAreRefused) {
    const std::vector<std::uint8_t> good = Fixture("version_fixture_32.dll");
    ASSERT_FALSE(good.empty());
    std::vector<std::uint8_t> badPeOffset = good;
    // Bytes 0x3C to 0x3F hold the little-endian offset of the PE header; with 0xF0 low and 0x7F
    // high it is at least 0x7F0000F0, far past the end of the file.
    badPeOffset[0x3C] = 0xF0;
    badPeOffset[0x3F] = 0x7F;
    // Cases: empty, only the first 200 bytes, the last 300 bytes cut off, the bad offset, and 4096
    // 'M' bytes with no header structure.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 200),
        std::vector<std::uint8_t>(good.begin(), good.end() - 300),
        badPeOffset,
        std::vector<std::uint8_t>(4096, 'M'),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        PeVersionInfo info;
        EXPECT_FALSE(ReadPeVersionInfo(cases[i], info)) << i;
    }
    // Every truncation is refused or read; none reads outside the buffer.
    for (std::size_t size = 0; size < good.size(); size += 7) {
        PeVersionInfo info;
        // The result is ignored: only a crash or a memory checker report fails this loop.
        ReadPeVersionInfo(std::vector<std::uint8_t>(good.begin(), good.begin() + size), info);
    }
}

}  // namespace
}  // namespace nb
