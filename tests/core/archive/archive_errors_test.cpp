/*
 * Feeds the reader malformed, truncated and very deeply nested archives through TryReadArchive.
 * Each must give a failed result carrying part of an expected message and the byte offset of the
 * item at fault. Cases are built by hand with ByteBuilder, and offsets are counted from the start
 * of those bytes. The writer side is checked for throwing when an object's class name is empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive_test_support.h"
#include "core/archive/archive_read_result.h"
#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"

namespace nb::archive_test {
namespace {

using ReadAction = std::function<void(ArchiveReader&)>;

const ReadAction kReadObjectList = [](ArchiveReader& reader) { reader.ReadObjectList(); };

// Each call builds a fresh reader over the bytes, so no numbering or depth state carries from one
// case into the next.
ArchiveReadResult ReadWith(const std::vector<std::uint8_t>& bytes, const ReadAction& read) {
    ArchiveReader reader(bytes, TestRegistry());
    return TryReadArchive(reader, read);
}

// A point written as the first object: class #1, point #2; 24 bytes.
ByteBuilder& FirstPoint(ByteBuilder& bytes) {
    // Layout: new-class tag 0xFFFF, schema 1, name length 10 and the ten name bytes, then x and y
    // as 32-bit zeros, for 2+2+2+10+4+4 = 24 bytes.
    return bytes.U16(0xFFFF).U16(1).U16(10).Text("CTestPoint").U32(0).U32(0);
}

// After the two-byte count and the 24-byte point, the second tag sits at offset 26, which is where
// the cases built from this expect their error.
std::vector<std::uint8_t> ListStartingWithAPoint(std::uint16_t count, std::uint16_t secondTag) {
    ByteBuilder bytes;
    bytes.U16(count);
    return FirstPoint(bytes).U16(secondTag).Get();
}

TEST(ArchiveErrors, MalformedArchivesGiveAnArchiveErrorAtTheBadItem) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ReadAction read;
        std::size_t offset;
        const char* messagePart;
    };
    // Tags used below: 0xFFFF starts a new class, 0x8000 plus a class number starts an object of
    // that class, a lower number refers back to something already read, 0 is null, and 0x7FFF is
    // followed by a 32-bit tag whose high bit marks a class. The expected offset is where the bad
    // tag, count or string data begins.
    const Case cases[] = {
        {"unknown class", ByteBuilder().U16(1).U16(0xFFFF).U16(1).U16(5).Text("CNope").Get(), kReadObjectList, 2,
         "unknown class 'CNope'"},
        {"reference to a number never read", ByteBuilder().U16(1).U16(0x0005).Get(), kReadObjectList, 2,
         "not an object"},
        {"reference to a class number", ListStartingWithAPoint(2, 0x0001), kReadObjectList, 26, "not an object"},
        {"class tag naming an object", ListStartingWithAPoint(2, 0x8002), kReadObjectList, 26, "not a class"},
        {"class tag before any class", ByteBuilder().U16(1).U16(0x8001).Get(), kReadObjectList, 2, "not a class"},
        {"class tag zero", ByteBuilder().U16(1).U16(0x8000).Get(), kReadObjectList, 2, "not a class"},
        {"big class tag never read", ByteBuilder().U16(1).U16(0x7FFF).U32(0x80000009u).Get(), kReadObjectList, 2,
         "not a class"},
        {"big object tag never read", ByteBuilder().U16(1).U16(0x7FFF).U32(0x12345).Get(), kReadObjectList, 2,
         "not an object"},
        {"object of an unexpected class", ListStartingWithAPoint(1, 0),
         [](ArchiveReader& reader) { reader.ReadObjectListOf<CTestLabel>(); }, 2, "another class was expected"},
        {"back-reference to an object of an unexpected class", ListStartingWithAPoint(2, 0x0002),
         [](ArchiveReader& reader) {
             // This reads the count, then point #2. The second item is a back-reference to that
             // point but is asked for as a label, so the error lands on its tag at offset 26.
             reader.ReadCount();
             reader.ReadObjectAs<CTestPoint>();
             reader.ReadObjectAs<CTestLabel>();
         },
         26, "another class was expected"},
        {"object list count beyond the data", ByteBuilder().U16(0xFFFF).U32(0x7FFFFFFF).U16(0).Get(), kReadObjectList,
         0, "does not fit"},
        {"string list count beyond the data", ByteBuilder().U16(0xFFFF).U32(0xFFFFFFFFu).Get(),
         [](ArchiveReader& reader) { reader.ReadStringList(); }, 0, "does not fit"},
        {"byte array count beyond the data", ByteBuilder().U16(0xFFFF).U32(0xFFFFFFFFu).U8(1).Get(),
         [](ArchiveReader& reader) { reader.ReadByteArray(); }, 6, "unexpected end"},
        {"string length beyond the data", ByteBuilder().U8(0xFF).U16(0xFFFF).U32(0x7FFFFFFF).Text("abc").Get(),
         [](ArchiveReader& reader) { reader.ReadString(); }, 7, "unexpected end"},
        {"UTF-16 string with half a unit", ByteBuilder().U8(0xFF).U16(0xFFFE).U8(2).U16('a').U8('b').Get(),
         [](ArchiveReader& reader) { reader.ReadString(); }, 4, "does not fit"},
        {"UTF-16 marker twice", ByteBuilder().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFE).Get(),
         [](ArchiveReader& reader) { reader.ReadString(); }, 0, "marker repeated"},
        {"integer cut short", ByteBuilder().U8(1).U8(2).U8(3).Get(), [](ArchiveReader& reader) { reader.ReadInt32(); },
         0, "unexpected end"},
    };
    // SCOPED_TRACE names the case in any failure message, since every case shares the same three
    // expectations.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArchiveReadResult result = ReadWith(c.bytes, c.read);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(c.messagePart), std::string::npos) << result.message;
        EXPECT_EQ(result.offset, c.offset);
    }
}

TEST(ArchiveErrors, EveryTruncationOfAValidArchiveIsAnArchiveError) {
    const std::vector<std::uint8_t> full = GoldenObjectListBytes();
    ASSERT_TRUE(ReadWith(full, kReadObjectList).ok);
    // Cuts the valid archive at every length from 0 up to one byte short of complete. Each prefix
    // must fail.
    for (std::size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + length);
        const ArchiveReadResult result = ReadWith(cut, kReadObjectList);
        EXPECT_FALSE(result.ok);
        // The reported offset may not point past the bytes that exist.
        EXPECT_LE(result.offset, length);
    }
}

// Each level: a group with an empty name whose owner is the next level.
std::vector<std::uint8_t> NestedGroups(std::size_t depth) {
    // For depth 3 the bytes are: the class header with an empty name, two 0x8001 owners each with
    // an empty name, a null innermost owner, then three tails of three zero counts and a zero
    // flag.
    ByteBuilder bytes;
    bytes.U16(0xFFFF).U16(1).U16(10).Text("CTestGroup").U8(0);
    // Every level after the first starts an object of class #1 with the short tag 0x8001, since
    // the class itself is read only once.
    for (std::size_t level = 1; level < depth; ++level) {
        bytes.U16(0x8001).U8(0);
    }
    bytes.U16(0);  // the innermost owner
    for (std::size_t level = 0; level < depth; ++level) {
        bytes.U16(0).U16(0).U16(0).U32(0);  // members, tags, blob, flag
    }
    return bytes.Get();
}

TEST(ArchiveErrors, NestingBeyondTheDepthLimitIsAnErrorNotAStackOverflow) {
    const ReadAction readObject = [](ArchiveReader& reader) { reader.ReadObject(); };
    EXPECT_TRUE(ReadWith(NestedGroups(100), readObject).ok);

    // The default depth limit lets the 100 levels above through but must stop 200000 levels with a
    // "nested deeper" message rather than exhausting the stack.
    const ArchiveReadResult deep = ReadWith(NestedGroups(200000), readObject);
    EXPECT_FALSE(deep.ok);
    EXPECT_NE(deep.message.find("nested deeper"), std::string::npos) << deep.message;

    const std::vector<std::uint8_t> bytes = NestedGroups(100);
    ArchiveReader limited(bytes, TestRegistry());
    // A lower limit set on the reader applies to the same 100-level archive that passed with the
    // default.
    limited.SetMaxObjectDepth(10);
    EXPECT_FALSE(TryReadArchive(limited, readObject).ok);
}

TEST(ArchiveErrors, WriterRejectsWhatTheFormatCannotHold) {
    class Nameless : public CTestPoint {
    public:
        // An empty ClassName makes WriteObject throw ArchiveException directly; the writing side
        // returns no result object.
        const char* ClassName() const override { return ""; }
    };
    Nameless nameless;
    ArchiveWriter writer;
    EXPECT_THROW(writer.WriteObject(&nameless), ArchiveException);
}

}  // namespace
}  // namespace nb::archive_test
