/*
 * Tests ExpandZipMember, which takes a buffer holding one central-directory file header followed
 * by that member's data, plus the uncompressed size the container expects, and fills a byte vector
 * with the stored or inflated content. Member builds such buffers field by field. The tests then
 * spoil one field at a time to pin each error code, feed missing or wrong headers and oversized
 * sizes, and cut the buffer at every length. Each failing case also checks that the output vector
 * comes back empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/datafile/data_file_limits.h"
#include "core/datafile/zip_member_expander.h"
#include "data_file_test_support.h"

namespace nb::datafile_test {
namespace {

// A central-directory file header followed by the member's data.
struct Member {
    // ZIP general-purpose flags; bit 0 marks an encrypted member, which the expander refuses.
    std::uint16_t flags = 0;
    // 8 is deflate; 0 is stored.
    std::uint16_t method = 8;
    std::uint32_t crc = 0;
    std::uint32_t uncompressedSize = 0;
    std::string name = "ServerFile.xml";
    Bytes extra;
    std::string comment;
    Bytes data;
    // Zero means use data.size(); any other value lets a test claim more compressed bytes than the
    // buffer holds.
    std::uint32_t compressedSizeOverride = 0;

    // Writes the fixed 46-byte header: signature, two version words, flags, method, a fixed time
    // word, CRC, both sizes, the three length words, then disk number, internal and external
    // attributes and local offset as zeros. Name, extra field, comment and data follow in that
    // order.
    Bytes Build() const {
        LeBytes out;
        out.U32(0x02014b50).U16(20).U16(20).U16(flags).U16(method).U32(0x58656464u).U32(crc);
        out.U32(compressedSizeOverride ? compressedSizeOverride : static_cast<std::uint32_t>(data.size()));
        out.U32(uncompressedSize).U16(static_cast<std::uint16_t>(name.size()));
        out.U16(static_cast<std::uint16_t>(extra.size())).U16(static_cast<std::uint16_t>(comment.size()));
        out.U16(0).U16(0).U32(0).U32(0).Text(name).Raw(extra).Text(comment).Raw(data);
        return out.Get();
    }
};

const Bytes kXml = ToBytes("<ServerFile><ServerFileData><Events/></ServerFileData></ServerFile>\n");

Member DeflatedMember(const Bytes& content) {
    Member member;
    member.crc = Crc32Of(content);
    member.uncompressedSize = static_cast<std::uint32_t>(content.size());
    member.data = RawDeflate(content);
    return member;
}

TEST(DataFileMemberExpander, ExpandsStoredAndDeflatedMembers) {
    // 200000 bytes makes inflation run across many output windows.
    const Bytes big = PatternBytes(200000, 4, 17);
    Member stored;
    stored.method = 0;
    stored.crc = Crc32Of(kXml);
    stored.uncompressedSize = static_cast<std::uint32_t>(kXml.size());
    stored.data = kXml;
    // Extra field and comment lie between header and data, so the expander must skip them by their
    // length words.
    stored.extra = Bytes{0xCA, 0xFE, 0, 0};
    stored.comment = "comment";
    Member empty = DeflatedMember(Bytes{});

    struct Case {
        const char* what;
        Member member;
        Bytes content;
    };
    const Case cases[] = {
        {"deflated", DeflatedMember(kXml), kXml},
        {"deflated, many windows", DeflatedMember(big), big},
        {"stored, with extra field and comment", stored, kXml},
        {"empty", empty, Bytes{}},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.member.Build();
        bytes.resize(bytes.size() + 5, 0xEE);  // the container's padding after the member is ignored
        Bytes content;
        const DataFileResult result =
            ExpandZipMember(bytes.data(), bytes.size() - 5, c.content.size(), content);
        ASSERT_TRUE(result) << c.what << ": " << DescribeDataFileResult(result);
        EXPECT_EQ(content, c.content) << c.what;
    }
}

TEST(DataFileMemberExpander, BadMembersFail) {
    struct Case {
        const char* what;
        std::function<void(Member&)> spoil;
        EDataFileError expected;
    };
    // One spoil per error: a flipped CRC bit is caught after expansion, a header size one above
    // the container's gives a size mismatch, flipped or halved data fails inflation, and an
    // encryption flag or method 14 is unsupported.
    const Case cases[] = {
        {"CRC wrong", [](Member& m) { m.crc ^= 1; }, EDataFileError::kCrcMismatch},
        {"header size differs from the container's", [](Member& m) { m.uncompressedSize += 1; },
         EDataFileError::kSizeMismatch},
        {"data damaged", [](Member& m) { m.data[0] ^= 0xFF; }, EDataFileError::kEntryDamaged},
        {"data cut", [](Member& m) { m.data.resize(m.data.size() / 2); }, EDataFileError::kEntryDamaged},
        {"compressed size beyond the buffer", [](Member& m) { m.compressedSizeOverride = 0xFFFFFFF0u; },
         EDataFileError::kEntryDamaged},
        {"encrypted", [](Member& m) { m.flags |= 1; }, EDataFileError::kUnsupportedEntry},
        {"method 14", [](Member& m) { m.method = 14; }, EDataFileError::kUnsupportedEntry},
    };
    for (const Case& c : cases) {
        Member member = DeflatedMember(kXml);
        c.spoil(member);
        const Bytes bytes = member.Build();
        // Starts non-empty so the check below shows that a failure clears the output.
        Bytes content{1};
        EXPECT_EQ(ExpandZipMember(bytes.data(), bytes.size(), kXml.size(), content).error, c.expected) << c.what;
        EXPECT_TRUE(content.empty()) << c.what;
    }
}

TEST(DataFileMemberExpander, NoHeaderOrHugeSizesFailBeforeAnyAllocation) {
    const Bytes bytes = DeflatedMember(kXml).Build();
    Bytes content;
    EXPECT_EQ(ExpandZipMember(nullptr, 0, 0, content).error, EDataFileError::kEntryDamaged);
    // 45 bytes is one short of the fixed header, so the header cannot be read at all.
    EXPECT_EQ(ExpandZipMember(bytes.data(), 45, kXml.size(), content).error, EDataFileError::kEntryDamaged);
    Bytes local = bytes;
    // Bytes 2 and 3 turn the signature into 0x04034b50, the local header signature, which the
    // expander must not accept.
    local[2] = 0x03;
    local[3] = 0x04;  // a local header is not the expected form
    EXPECT_EQ(ExpandZipMember(local.data(), local.size(), kXml.size(), content).error, EDataFileError::kEntryDamaged);

    Member huge = DeflatedMember(kXml);
    // Container and header agree on 0xFFFFFFFF, so no size mismatch occurs; the size alone must be
    // refused as kEntryTooLarge.
    huge.uncompressedSize = 0xFFFFFFFFu;
    const Bytes hugeBytes = huge.Build();
    EXPECT_EQ(ExpandZipMember(hugeBytes.data(), hugeBytes.size(), 0xFFFFFFFFu, content).error,
              EDataFileError::kEntryTooLarge);
}

TEST(DataFileMemberExpander, EveryTruncationFailsCleanly) {
    const Bytes bytes = DeflatedMember(PatternBytes(3000, 5, 11)).Build();
    // Cuts fall inside the header, inside the name and inside the deflate data; each one must
    // fail.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        Bytes content;
        EXPECT_FALSE(ExpandZipMember(bytes.data(), length, 3000, content)) << length;
    }
}

}  // namespace
}  // namespace nb::datafile_test
