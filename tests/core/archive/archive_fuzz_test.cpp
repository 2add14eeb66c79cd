/*
 * Runs the reader over thousands of randomly damaged copies of one valid archive. Each read must
 * either succeed or fail with a message and an offset inside the data. The source archive mixes
 * shared references, null, long strings and raw bytes so that damage reaches many reader paths. A
 * fixed seed keeps every run the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "archive_test_support.h"
#include "core/archive/archive_read_result.h"
#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"

namespace nb::archive_test {
namespace {

std::vector<std::uint8_t> ValidArchiveUsingEveryFeature() {
    // The point is shared by outer, inner's owner and inner's members, and inner appears twice in
    // outer, so back-references occur in several places. The 300- and 260-character strings are
    // too long for a one-byte length.
    auto point = std::make_shared<CTestPoint>(-5, 9);
    auto inner = std::make_shared<CTestGroup>();
    inner->name = std::string(300, 'n');
    inner->owner = point;
    inner->members = {std::make_shared<CTestLabel>("label"), nullptr, point};
    inner->tags = {"t1", ""};
    inner->blob = {0xFF, 0xFE, 0x7F, 0x80};
    auto outer = std::make_shared<CTestGroup>();
    outer->name = "outer";
    outer->members = {point, inner, std::make_shared<CTestLabel>(std::string(260, 'l')), inner};
    outer->enabled = true;

    ArchiveWriter writer;
    // point and inner are listed again at top level after being written inside outer, so those
    // entries are back-references.
    writer.WriteObjectList(std::vector<std::shared_ptr<Serializable>>{outer, point, inner});
    return writer.TakeBytes();
}

// Values that steer the reader into its other branches (markers, tags).
constexpr std::uint8_t kInterestingBytes[] = {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFE, 0xFF};

std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> bytes, std::mt19937& random) {
    // Answers a value from 0 to size inclusive. Callers pass size() - 1 to get an index and size()
    // to get an insert position.
    auto position = [&](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size)(random); };
    const int mutations = std::uniform_int_distribution<int>(1, 4)(random);
    // Mutation stops once the bytes are empty, because size() - 1 would then wrap round.
    for (int i = 0; i < mutations && !bytes.empty(); ++i) {
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0:  // truncate
                // The result is at least one byte shorter than before and may be empty.
                bytes.resize(position(bytes.size() - 1));
                break;
            case 1:  // random byte
                bytes[position(bytes.size() - 1)] = static_cast<std::uint8_t>(random());
                break;
            case 2:  // marker-like byte
                bytes[position(bytes.size() - 1)] =
                    kInterestingBytes[position(std::size(kInterestingBytes) - 1)];
                break;
            case 3:  // insert a byte
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(position(bytes.size())),
                             static_cast<std::uint8_t>(random()));
                break;
            default: {  // drop a short run
                const std::size_t from = position(bytes.size() - 1);
                // Removes 1 to 8 bytes, or fewer when the run would go past the end.
                const std::size_t length = std::min<std::size_t>(bytes.size() - from, 1 + random() % 8);
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                            bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
                break;
            }
        }
    }
    return bytes;
}

TEST(ArchiveFuzz, MutatedArchivesNeverCrashTheReader) {
    const std::vector<std::uint8_t> valid = ValidArchiveUsingEveryFeature();
    {
        ArchiveReader reader(valid, TestRegistry());
        ASSERT_TRUE(TryReadArchive(reader, [](ArchiveReader& r) { r.ReadObjectList(); }).ok);
        ASSERT_TRUE(reader.AtEnd());
    }

    std::mt19937 random(20240611);
    for (int iteration = 0; iteration < 5000; ++iteration) {
        const std::vector<std::uint8_t> mutated = Mutate(valid, random);
        ArchiveReader reader(mutated, TestRegistry());
        const ArchiveReadResult result = TryReadArchive(reader, [](ArchiveReader& r) {
            r.ReadObjectList();
            r.ReadObjectList();  // mutations may leave bytes behind; keep reading past them too
        });
        // A successful read of damaged bytes is acceptable; only failures have their message and
        // offset checked.
        if (!result.ok) {
            EXPECT_FALSE(result.message.empty());
            EXPECT_LE(result.offset, mutated.size());
        }
    }
}

}  // namespace
}  // namespace nb::archive_test
