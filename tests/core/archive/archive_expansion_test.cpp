/*
 * Checks that the reader keeps a running count of the memory a read builds, charging each
 * back-reference what its object made. Exceeding a limit on that count, or running out of memory,
 * must end the read as a failed result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "archive_test_support.h"
#include "core/archive/archive_read_result.h"
#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"

namespace nb::archive_test {
namespace {

// A list of `references` entries that all name one group, which names one
// label of `labelLength` characters `labelReferences` times.
std::vector<std::uint8_t> ReferencesToReferences(std::size_t references, std::size_t labelReferences,
                                                 std::size_t labelLength) {
    // The label and the group are each stored once, and every further use is a back-reference, so
    // the bytes stay small while the made total multiplies.
    auto label = std::make_shared<CTestLabel>(std::string(labelLength, 'x'));
    CTestGroup group;
    group.members.assign(labelReferences, label);
    ArchiveWriter writer;
    writer.WriteCount(references);
    for (std::size_t i = 0; i < references; ++i) writer.WriteObject(&group);
    return writer.TakeBytes();
}

const auto kReadList = [](ArchiveReader& reader) { reader.ReadObjectList(); };

TEST(ArchiveExpansion, AReferenceCostsWhatItsObjectMade) {
    const std::vector<std::uint8_t> once = ReferencesToReferences(1, 1, 1000);
    ArchiveReader first(once, TestRegistry());
    ASSERT_TRUE(TryReadArchive(first, kReadList).ok);
    EXPECT_GE(first.MadeBytes(), 1000u);

    // References to references: 100 x 100 x 1000 bytes from under 2 KB.
    const std::vector<std::uint8_t> nested = ReferencesToReferences(100, 100, 1000);
    // 100 list entries and 100 members each reach the single 1000-character label, yet the archive
    // stays under 2000 bytes.
    EXPECT_LT(nested.size(), 2000u);
    ArchiveReader reader(nested, TestRegistry());
    ASSERT_TRUE(TryReadArchive(reader, kReadList).ok);
    EXPECT_GE(reader.MadeBytes(), 100u * 100u * 1000u);
}

TEST(ArchiveExpansion, ReadingStopsAtTheLimitWithAnArchiveError) {
    const std::vector<std::uint8_t> bytes = ReferencesToReferences(50, 20, 500);
    ArchiveReader measure(bytes, TestRegistry());
    ASSERT_TRUE(TryReadArchive(measure, kReadList).ok);
    const std::uint64_t made = measure.MadeBytes();

    struct Case {
        std::uint64_t limit;
        bool reads;
    } cases[] = {{made, true}, {made - 1, false}, {made / 2, false}, {1, false}};
    for (const Case& c : cases) {
        ArchiveReader reader(bytes, TestRegistry());
        reader.SetMaxMadeBytes(c.limit);
        const ArchiveReadResult result = TryReadArchive(reader, kReadList);
        EXPECT_EQ(result.ok, c.reads) << c.limit;
        if (!c.reads) {
            EXPECT_NE(result.message.find("bytes in memory"), std::string::npos) << result.message;
        }
        // Whether the read passes or fails, the count never goes past the limit.
        EXPECT_LE(reader.MadeBytes(), c.limit);
    }
}

TEST(ArchiveExpansion, RunningOutOfMemoryIsAFailedReadNotAnEscape) {
    const std::vector<std::uint8_t> bytes = ByteBuilder().U32(7).Get();
    ArchiveReader reader(bytes, TestRegistry());
    const ArchiveReadResult result = TryReadArchive(reader, [](ArchiveReader& r) {
        r.ReadInt32();
        throw std::bad_alloc();
    });
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("memory"), std::string::npos) << result.message;
    // The bad_alloc is thrown after the four-byte integer has been read, so the failure is
    // reported at offset 4.
    EXPECT_EQ(result.offset, 4u);
}

}  // namespace
}  // namespace nb::archive_test
