/*
 * Fixes the writer's byte layout for integers, flags, counts, string lists and byte arrays. Each
 * value is read back to check the round trip ends exactly at the end of the data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "archive_test_support.h"
#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"

namespace nb::archive_test {
namespace {

TEST(ArchivePrimitives, IntegersAreLittleEndianAndRoundTrip) {
    ArchiveWriter writer;
    writer.WriteUInt32(0x12345678u);
    writer.WriteWord(0xABCD);
    writer.WriteByte(0xEF);
    // -2 is written in two's complement as FE FF FF FF.
    writer.WriteInt32(-2);
    // A flag takes four bytes, 1 or 0, as the expected U32 values show.
    writer.WriteFlag(true);
    writer.WriteFlag(false);
    writer.WriteInt32(std::numeric_limits<std::int32_t>::min());
    writer.WriteInt32(std::numeric_limits<std::int32_t>::max());
    writer.WriteUInt32(0xFFFFFFFFu);

    const std::vector<std::uint8_t> expected = ByteBuilder()
                                                   .U8(0x78).U8(0x56).U8(0x34).U8(0x12)
                                                   .U8(0xCD).U8(0xAB)
                                                   .U8(0xEF)
                                                   .U8(0xFE).U8(0xFF).U8(0xFF).U8(0xFF)
                                                   .U32(1)
                                                   .U32(0)
                                                   .U32(0x80000000u)
                                                   .U32(0x7FFFFFFFu)
                                                   .U32(0xFFFFFFFFu)
                                                   .Get();
    ASSERT_EQ(writer.Bytes(), expected);

    ArchiveReader reader(writer.Bytes(), TestRegistry());
    EXPECT_EQ(reader.ReadUInt32(), 0x12345678u);
    EXPECT_EQ(reader.ReadWord(), 0xABCD);
    EXPECT_EQ(reader.ReadByte(), 0xEF);
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_TRUE(reader.ReadFlag());
    EXPECT_FALSE(reader.ReadFlag());
    EXPECT_EQ(reader.ReadInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reader.ReadInt32(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reader.ReadUInt32(), 0xFFFFFFFFu);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ArchivePrimitives, CountUsesThirtyTwoBitsFromFFFFOn) {
    struct Case {
        std::size_t count;
        std::vector<std::uint8_t> bytes;
    };
    // 0xFFFE is the largest count that fits in two bytes. 0xFFFF itself is the marker, so a count
    // of 0xFFFF already takes the marker plus 32 bits, six bytes in all.
    const Case cases[] = {
        {0, ByteBuilder().U16(0).Get()},
        {0xFFFE, ByteBuilder().U16(0xFFFE).Get()},
        {0xFFFF, ByteBuilder().U16(0xFFFF).U32(0xFFFF).Get()},
        {0x10000, ByteBuilder().U16(0xFFFF).U32(0x10000).Get()},
        {0xFFFFFFFFu, ByteBuilder().U16(0xFFFF).U32(0xFFFFFFFFu).Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ArchiveWriter writer;
        writer.WriteCount(c.count);
        EXPECT_EQ(writer.Bytes(), c.bytes);
        ArchiveReader reader(writer.Bytes(), TestRegistry());
        EXPECT_EQ(reader.ReadCount(), c.count);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(ArchivePrimitives, StringListAndByteArrayRoundTrip) {
    // The list has an empty string, a 300-character string, and a NUL inside a string. That string
    // is built with an explicit length so the NUL is kept.
    const std::vector<std::string> strings = {"", "one", std::string(300, 'x'), std::string("a\0b", 3)};
    // 0x10005 bytes is past 0xFFFE, so the array's count needs the 32-bit form. i * 7 is cut to
    // its low byte to give a varied pattern.
    std::vector<std::uint8_t> blob(0x10005);
    for (std::size_t i = 0; i < blob.size(); ++i) {
        blob[i] = static_cast<std::uint8_t>(i * 7);
    }

    ArchiveWriter writer;
    writer.WriteStringList(strings);
    writer.WriteByteArray(blob);
    writer.WriteByteArray({});
    writer.WriteStringList({});

    // Count 4, then the empty string as length 0 and "one" with a one-byte length of 3.
    const std::vector<std::uint8_t> listStart = ByteBuilder().U16(4).U8(0).U8(3).Text("one").Get();
    ASSERT_TRUE(std::equal(listStart.begin(), listStart.end(), writer.Bytes().begin()));

    ArchiveReader reader(writer.Bytes(), TestRegistry());
    EXPECT_EQ(reader.ReadStringList(), strings);
    EXPECT_EQ(reader.ReadByteArray(), blob);
    // The empty array and the empty list read back empty, with nothing left over.
    EXPECT_TRUE(reader.ReadByteArray().empty());
    EXPECT_TRUE(reader.ReadStringList().empty());
    EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
}  // namespace nb::archive_test
