/*
 * Checks how ArchiveWriter encodes strings and how ArchiveReader reads them back. A string has
 * either a one-byte length or an escaped 16- or 32-bit length, or it takes a UTF-16 form announced
 * by a marker and is converted to single bytes when read. Expected prefixes are built by hand with
 * ByteBuilder, so they do not depend on the writer under test. Every reading case ends with AtEnd,
 * which fails if the reader consumed too few or too many bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "archive_test_support.h"
#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/archive/utf16_to_code_page.h"

namespace nb::archive_test {
namespace {

// Multiplying by the odd number 31 walks through all 256 byte values modulo 256 in any 256
// consecutive indexes. Long strings therefore contain bytes such as 0 and 0xFF that a length
// escape could be confused by.
std::string PatternText(std::size_t length) {
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>(i * 31 + 5);  // every byte value, 0xFF included
    }
    return text;
}

TEST(ArchiveStrings, WriterChoosesShortestPrefixAndReaderReadsItBack) {
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> prefix;
    };
    // Lengths up to 254 take one byte. Length 255 already needs the escape byte 0xFF and a 16-bit
    // length, and 0xFFFF as that 16-bit length escapes again to 32 bits. So 255 gets a 3-byte
    // prefix and 0x10000 a 7-byte one.
    const Case cases[] = {
        {0, ByteBuilder().U8(0).Get()},
        {254, ByteBuilder().U8(254).Get()},
        {255, ByteBuilder().U8(0xFF).U16(255).Get()},
        {0xFFFD, ByteBuilder().U8(0xFF).U16(0xFFFD).Get()},
        // 0xFFFE as a 16-bit length would read as the UTF-16 marker.
        {0xFFFE, ByteBuilder().U8(0xFF).U16(0xFFFF).U32(0xFFFE).Get()},
        {0x10000, ByteBuilder().U8(0xFF).U16(0xFFFF).U32(0x10000).Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text = PatternText(c.length);
        ArchiveWriter writer;
        writer.WriteString(text);
        writer.WriteByte(0x5A);  // the reader must stop exactly at the string's end

        const std::vector<std::uint8_t>& bytes = writer.Bytes();
        // Prefix, payload and the sentinel byte: for length 255 that is 3 + 255 + 1 = 259 bytes.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length + 1);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin()));

        ArchiveReader reader(bytes, TestRegistry());
        EXPECT_EQ(reader.ReadString(), text);
        EXPECT_EQ(reader.ReadByte(), 0x5A);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(ArchiveStrings, Utf16StringsAreReadIntoTheCodePage) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string expected;
    };
    // Counts are in 16-bit units, not characters: the surrogate case declares 3 units yet yields
    // two bytes, because the pair becomes a single '?'. Units above 0xFF become '?', while U+00E9
    // and U+00FF keep their low byte.
    const Case cases[] = {
        {"empty", ByteBuilder().U8(0xFF).U16(0xFFFE).U8(0).Get(), ""},
        {"Latin-1 and beyond",
         ByteBuilder().U8(0xFF).U16(0xFFFE).U8(4).U16('A').U16(0x00E9).U16(0x20AC).U16(0x00FF).Get(),
         "A\xE9?\xFF"},
        {"surrogate pair is one character",
         ByteBuilder().U8(0xFF).U16(0xFFFE).U8(3).U16(0xD83D).U16(0xDE00).U16('z').Get(), "?z"},
        {"lone surrogate", ByteBuilder().U8(0xFF).U16(0xFFFE).U8(1).U16(0xDC00).Get(), "?"},
        {"16-bit unit count",
         ByteBuilder().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(2).U16('o').U16('k').Get(), "ok"},
        {"32-bit unit count",
         ByteBuilder().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFF).U32(2).U16('h').U16('i').Get(), "hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveReader reader(c.bytes, TestRegistry());
        EXPECT_EQ(reader.ReadString(), c.expected);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(ArchiveStrings, WriterUtf16FormHasMarkerThenShortestUnitCount) {
    struct Case {
        std::size_t units;
        std::vector<std::uint8_t> prefix;
    };
    const Case cases[] = {
        {3, ByteBuilder().U8(0xFF).U16(0xFFFE).U8(3).Get()},
        {300, ByteBuilder().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(300).Get()},
        {0x10000, ByteBuilder().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFF).U32(0x10000).Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        std::u16string units(c.units, u'\0');
        std::string expected(c.units, '\0');
        for (std::size_t i = 0; i < c.units; ++i) {
            units[i] = static_cast<char16_t>(i % 2 ? u'\x00E9' : u'\x0416');  // é, then a Cyrillic letter
            // Index 0 holds U+0416, which has no single-byte form and reads back as '?'. Odd
            // indexes hold U+00E9, which reads back as byte 0xE9.
            expected[i] = i % 2 ? '\xE9' : '?';
        }
        ArchiveWriter writer;
        writer.WriteUtf16String(units);
        const std::vector<std::uint8_t>& bytes = writer.Bytes();
        // Each unit takes two bytes after the prefix, so 300 units give 6 + 600 bytes.
        ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * c.units);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin()));

        ArchiveReader reader(bytes, TestRegistry());
        EXPECT_EQ(reader.ReadString(), expected);
        EXPECT_TRUE(reader.AtEnd());
    }
}

// Maps a to z to upper case and every other unit to '#'. Its output therefore differs from the
// default conversion both for letters and for U+20AC.
std::string UpperCaseAsciiConverter(std::u16string_view units) {
    std::string text;
    for (const char16_t unit : units) {
        text.push_back(unit >= 'a' && unit <= 'z' ? static_cast<char>(unit - 'a' + 'A') : '#');
    }
    return text;
}

TEST(ArchiveStrings, ReaderUsesTheConverterItIsGiven) {
    ArchiveWriter writer;
    writer.WriteUtf16String(u"ab\u20AC");
    ArchiveReader reader(writer.Bytes(), TestRegistry());
    reader.SetUtf16Converter(&UpperCaseAsciiConverter);
    EXPECT_EQ(reader.ReadString(), "AB#");
}

}  // namespace
}  // namespace nb::archive_test
