/*
 * Round-trip tests: DataFileWriter builds archives in memory or in a file and DataFileReader reads
 * them back. They check that each directory record matches what was added and is encrypted, that
 * lookup ignores case, that a non-default password works on both sides, that a fixed seed and time
 * give byte-identical output, how an archive with no entries behaves, the bounds on entry names,
 * and that a reader never opened refuses work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/data_file_writer.h"
#include "data_file_test_support.h"

namespace nb::datafile_test {
namespace {

struct PlannedEntry {
    std::string name;
    Bytes content;
    EEntryCompression compression;
};

// Empty stored and empty deflated, one byte, incompressible noise and large stored content all
// take different edge paths; the first test relies on this order matching List().
std::vector<PlannedEntry> MixedEntries() {
    return {
        {"_VQProj.dat", ToBytes("serialised project"), EEntryCompression::kDeflated},
        {"_VQProjDT.dat", Bytes{0x2A, 0, 0, 0}, EEntryCompression::kStored},
        {"empty stored.txt", Bytes{}, EEntryCompression::kStored},
        {"empty deflated.txt", Bytes{}, EEntryCompression::kDeflated},
        {"one byte.bin", Bytes{0xFF}, EEntryCompression::kStored},
        {"noise.bin", PatternBytes(150000, 3), EEntryCompression::kDeflated},    // does not shrink
        {"letters.txt", PatternBytes(300000, 4, 26), EEntryCompression::kDeflated},  // many inflate windows
        {"stored large.bin", PatternBytes(200000, 5), EEntryCompression::kStored},  // several raw chunks
    };
}

// Options are moved into the writer. Failures are recorded with EXPECT, so an archive is returned
// in any case, and it may be empty.
Bytes WriteArchive(const std::vector<PlannedEntry>& plannedEntries, DataFileWriterOptions options = {}) {
    DataFileWriter writer(std::move(options));
    for (const PlannedEntry& planned : plannedEntries) {
        const DataFileResult added = writer.Add(planned.name, planned.content, planned.compression);
        EXPECT_TRUE(added) << planned.name << ": " << DescribeDataFileResult(added);
    }
    Bytes archive;
    const DataFileResult finished = writer.FinishToMemory(archive);
    EXPECT_TRUE(finished) << DescribeDataFileResult(finished);
    return archive;
}

TEST(DataFileRoundTrip, EveryEntryComesBackWithItsDirectoryRecord) {
    const std::vector<PlannedEntry> plannedEntries = MixedEntries();
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenMemory(WriteArchive(plannedEntries)));
    ASSERT_EQ(reader.List().size(), plannedEntries.size());
    for (std::size_t i = 0; i < plannedEntries.size(); ++i) {
        const PlannedEntry& planned = plannedEntries[i];
        const DataFileEntry& entry = reader.List()[i];
        EXPECT_EQ(entry.name, planned.name);
        EXPECT_EQ(entry.uncompressedSize, planned.content.size()) << planned.name;
        EXPECT_EQ(entry.crc, Crc32Of(planned.content)) << planned.name;
        // Method 8 for deflated entries, 0 for stored ones.
        EXPECT_EQ(entry.method, planned.compression == EEntryCompression::kDeflated ? 8 : 0) << planned.name;
        // Every entry carries the encryption flag, including the empty ones.
        EXPECT_EQ(entry.flags & kZipFlagEncrypted, kZipFlagEncrypted) << planned.name;
        // Pre-filled so the check shows extraction replaces content rather than appending to it.
        Bytes content{0x99};
        const DataFileResult extracted = reader.ExtractToMemory(planned.name, content);
        ASSERT_TRUE(extracted) << planned.name << ": " << DescribeDataFileResult(extracted);
        EXPECT_EQ(content, planned.content) << planned.name;
    }
}

TEST(DataFileRoundTrip, DeflatedEntriesShrinkAndEveryEntryIsEncrypted) {
    const Bytes letters = PatternBytes(100000, 1, 26);
    const Bytes archive = WriteArchive({{"letters.txt", letters, EEntryCompression::kDeflated}});
    // 100000 bytes of repeating letters must shrink the whole archive below 2000 bytes.
    EXPECT_LT(archive.size(), 2000u);
    const std::string text = ToText(archive);
    // The alphabet run would show up in plain deflate output only if it were left unencrypted, so
    // its absence shows the encryption.
    EXPECT_EQ(text.find("abcdefghijklmnopqrstuvwxyz"), std::string::npos);

    const Bytes stored = WriteArchive({{"letters.txt", letters, EEntryCompression::kStored}});
    // Stored output holds all 100000 bytes plus headers, so it must be larger, yet the plain text
    // must still not appear.
    EXPECT_GT(stored.size(), letters.size());
    EXPECT_EQ(ToText(stored).find("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
}

TEST(DataFileRoundTrip, FileOutputReadsLikeMemoryOutput) {
    TempFolder folder;
    // The space in the name checks that paths are not split.
    const std::string path = folder.File("round trip.dat");
    DataFileWriter writer;
    for (const PlannedEntry& planned : MixedEntries()) ASSERT_TRUE(writer.Add(planned.name, planned.content, planned.compression));
    ASSERT_TRUE(writer.FinishToFile(path));

    DataFileReader reader;
    const DataFileResult opened = reader.OpenFile(path);
    ASSERT_TRUE(opened) << DescribeDataFileResult(opened);
    for (const PlannedEntry& planned : MixedEntries()) {
        Bytes content;
        ASSERT_TRUE(reader.ExtractToMemory(planned.name, content)) << planned.name;
        EXPECT_EQ(content, planned.content) << planned.name;
    }
}

TEST(DataFileRoundTrip, NamesAreFoundWithoutRegardToCase) {
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenMemory(WriteArchive(MixedEntries())));
    // Each spelling must resolve to the record as written, "_VQProj.dat".
    for (const char* name : {"_vqproj.dat", "_VQPROJ.DAT", "_VqProj.Dat"}) {
        const DataFileEntry* entry = reader.Find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->name, "_VQProj.dat");
        Bytes content;
        EXPECT_TRUE(reader.ExtractToMemory(name, content)) << name;
        EXPECT_EQ(ToText(content), "serialised project");
    }
    // A prefix of a name does not match; lookup compares whole names.
    EXPECT_EQ(reader.Find("_VQProj.da"), nullptr);
    EXPECT_EQ(reader.Find("missing.dat"), nullptr);
    Bytes content{1};
    // A missing name gives kEntryNotFound and clears the output.
    EXPECT_EQ(reader.ExtractToMemory("missing.dat", content).error, EDataFileError::kEntryNotFound);
    EXPECT_TRUE(content.empty());
}

TEST(DataFileRoundTrip, AnotherPasswordCanBeChosenOnBothSides) {
    DataFileWriterOptions options;
    options.password = "another password";
    // The header's check byte turns away all but one wrong password in 256;
    // the rest decrypt to garbage. A fixed seed keeps this case among the 255.
    options.randomSeed = 1;
    const Bytes archive = WriteArchive({{"a.txt", ToBytes("alpha"), EEntryCompression::kDeflated}}, options);

    DataFileReader matching("another password");
    ASSERT_TRUE(matching.OpenMemory(archive));
    Bytes content;
    EXPECT_TRUE(matching.ExtractToMemory("a.txt", content));
    EXPECT_EQ(ToText(content), "alpha");

    DataFileReader defaultPassword;
    ASSERT_TRUE(defaultPassword.OpenMemory(archive));
    // The reader's default password must not decrypt an entry written with another password.
    EXPECT_EQ(defaultPassword.ExtractToMemory("a.txt", content).error, EDataFileError::kWrongPassword);
}

// The seed drives the random bytes of each encryption header and dosDateTime replaces the current
// time, so both must be fixed for output to repeat; changing only the seed must change the bytes.
TEST(DataFileRoundTrip, FixedSeedAndTimeGiveIdenticalArchives) {
    DataFileWriterOptions options;
    options.randomSeed = 42;
    options.dosDateTime = 0x58656464u;
    const std::vector<PlannedEntry> plannedEntries = MixedEntries();
    const Bytes first = WriteArchive(plannedEntries, options);
    EXPECT_EQ(first, WriteArchive(plannedEntries, options));
    options.randomSeed = 43;
    EXPECT_NE(first, WriteArchive(plannedEntries, options));

    DataFileReader reader;
    ASSERT_TRUE(reader.OpenMemory(first));
    // The given time is stored in each record as it was passed.
    EXPECT_EQ(reader.List().front().dosDateTime, 0x58656464u);
}

TEST(DataFileRoundTrip, AnArchiveWithoutEntriesIsAValidZipButNoDataFile) {
    const Bytes archive = WriteArchive({});
    EXPECT_EQ(archive.size(), 22u);  // just the end record
    // minizip does not look for a directory at offset 0, so such a file is
    // refused as unreadable; a data file always holds its project entry.
    DataFileReader reader;
    EXPECT_EQ(reader.OpenMemory(archive).error, EDataFileError::kOpenFailed);

    // With anything in front (as in a self-extractor) the empty directory is found.
    Bytes prefixed = ToBytes("stub");
    prefixed.insert(prefixed.end(), archive.begin(), archive.end());
    const DataFileResult opened = reader.OpenMemory(prefixed);
    ASSERT_TRUE(opened) << DescribeDataFileResult(opened);
    EXPECT_TRUE(reader.List().empty());
}

TEST(DataFileRoundTrip, WriterRefusesNamesOutsideTheFormatsBounds) {
    struct Case {
        const char* what;
        std::string name;
    };
    // The embedded NUL is built with an explicit length of 3 so it survives; 0x10000 is 65536, one
    // more than the 16-bit name length field holds.
    const Case cases[] = {
        {"empty", ""},
        {"embedded NUL", std::string("a\0b", 3)},
        {"longer than the 16-bit length field", std::string(0x10000, 'n')},
    };
    for (const Case& c : cases) {
        DataFileWriter writer;
        EXPECT_EQ(writer.Add(c.name, ToBytes("x"), EEntryCompression::kStored).error, EDataFileError::kBadArgument)
            << c.what;
    }
    DataFileWriter writer;
    // 0xFFFF, that is 65535, is the longest name the field allows, and it must come back at full
    // length.
    EXPECT_TRUE(writer.Add(std::string(0xFFFF, 'n'), ToBytes("x"), EEntryCompression::kStored));
    Bytes archive;
    ASSERT_TRUE(writer.FinishToMemory(archive));
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenMemory(archive));
    EXPECT_EQ(reader.List().front().name.size(), 0xFFFFu);
}

// Every operation on a reader that was never opened gives kNotOpen, and its list is empty.
TEST(DataFileRoundTrip, ReaderThatIsNotOpenRefusesWork) {
    DataFileReader reader;
    Bytes content;
    std::vector<std::string> written;
    EXPECT_EQ(reader.ExtractToMemory("a", content).error, EDataFileError::kNotOpen);
    EXPECT_EQ(reader.ExtractAllToFolder("folder", nullptr, written).error, EDataFileError::kNotOpen);
    EXPECT_TRUE(reader.List().empty());
}

}  // namespace
}  // namespace nb::datafile_test
