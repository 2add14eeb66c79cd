// Damaged, truncated, hostile and foreign archives: every one fails with an
// error (or, where a change does not matter, reads correctly), none crashes,
// and no size from the archive is trusted before it is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/datafile/data_file_limits.h"
#include "core/datafile/data_file_reader.h"
#include "core/datafile/data_file_writer.h"
#include "data_file_test_support.h"

namespace nb::datafile_test {
namespace {

// Stored test content; any change to its bytes must be caught by the CRC.
const Bytes kText = ToBytes("Content whose every byte is checked by the CRC-32.\n");
// 5000 pattern bytes, used below as the content of the deflated entries.
const Bytes kLetters = PatternBytes(5000, 1, 26);

// Opens zip and extracts its only entry into content. An open failure is returned unchanged, while
// an entry count other than one becomes a kBadArgument result labelled as the test's own, so it
// cannot pass for a reader error.
DataFileResult ExtractOnly(const Bytes& zip, Bytes& content) {
    DataFileReader reader;
    const DataFileResult opened = reader.OpenMemory(zip);
    if (!opened) return opened;
    if (reader.List().size() != 1) return DataFileResult::Fail(EDataFileError::kBadArgument, "test: entry count");
    return reader.ExtractToMemory(reader.List().front(), content);
}

TEST(DataFileDamage, HeaderFieldsThatDisagreeWithTheDataFail) {
    struct Case {
        const char* what;
        // Builds the damaged entry; each lambda starts from a fresh entry and changes one field.
        std::function<RawEntry()> make;
        EDataFileError expected;
    };
    const Case cases[] = {
        {"CRC in both headers wrong",
         [] {
             RawEntry e = EncryptedEntry("a", kText, false, kZipFlagDataDescriptor);
             e.crc ^= 0x00000001u;  // the check byte comes from the time, so only the CRC check can see it
             return e;
         },
         EDataFileError::kCrcMismatch},
        {"CRC high byte wrong: check byte fails",
         [] {
             // Without a data descriptor the check byte comes from the CRC's high byte, so
             // changing that byte makes the password check fail before any content is compared.
             RawEntry e = EncryptedEntry("a", kText, false);
             e.crc ^= 0x01000000u;
             return e;
         },
         EDataFileError::kWrongPassword},
        {"declared size smaller than the stored content",
         [] {
             RawEntry e = EncryptedEntry("a", kText, false);
             // A declared size one byte off in either direction is a size mismatch, not a CRC
             // error.
             e.uncompressedSize -= 1;
             return e;
         },
         EDataFileError::kSizeMismatch},
        {"declared size larger than the stored content",
         [] {
             RawEntry e = EncryptedEntry("a", kText, false);
             e.uncompressedSize += 1;
             return e;
         },
         EDataFileError::kSizeMismatch},
        {"deflated content larger than declared",
         [] {
             RawEntry e = EncryptedEntry("a", kLetters, true);
             // Inflation must be stopped once the output passes the declared 100 bytes instead of
             // producing all 5000.
             e.uncompressedSize = 100;
             return e;
         },
         EDataFileError::kSizeMismatch},
        {"deflated data damaged after the header",
         [] {
             RawEntry e = EncryptedEntry("a", kLetters, true);
             // kHeaderSize + 3 is the fourth byte of the deflate stream after the encryption
             // header, so the password check still passes and inflation fails.
             e.raw[PkwareCipher::kHeaderSize + 3] ^= 0x55;
             return e;
         },
         EDataFileError::kEntryDamaged},
        {"stored data damaged",
         [] {
             RawEntry e = EncryptedEntry("a", kText, false);
             // The last stored byte decrypts to a wrong byte, and only the CRC over the whole
             // content can see it.
             e.raw.back() ^= 0x01;
             return e;
         },
         EDataFileError::kCrcMismatch},
        {"deflated stream cut short",
         [] {
             RawEntry e = EncryptedEntry("a", kLetters, true);
             // With four bytes missing from its end, the deflate stream ends before it is
             // complete.
             e.raw.resize(e.raw.size() - 4);
             return e;
         },
         EDataFileError::kEntryDamaged},
        {"encrypted entry shorter than its encryption header",
         [] {
             RawEntry e = EncryptedEntry("a", Bytes{}, false);
             // 5 raw bytes are fewer than the encryption header, so there is nothing that can be
             // decrypted.
             e.raw.resize(5);
             return e;
         },
         EDataFileError::kEntryDamaged},
        {"size beyond every limit",
         [] {
             RawEntry e = EncryptedEntry("a", kText, false);
             // A size that no limit allows is reported as too large rather than as a mismatch.
             e.uncompressedSize = 0xFFFFFFF0u;
             return e;
         },
         EDataFileError::kEntryTooLarge},
        {"size beyond the in-memory limit",
         [] {
             RawEntry e = EncryptedEntry("a", kText, false);
             // One byte over kMaxInMemoryEntrySize: extracting to memory is refused even though
             // the archive itself is tiny.
             e.uncompressedSize = static_cast<std::uint32_t>(kMaxInMemoryEntrySize + 1);
             return e;
         },
         EDataFileError::kEntryTooLarge},
        {"compression method 12",
         [] {
             RawEntry e = EncryptedEntry("a", kText, false);
             // A method other than stored or deflated is reported as unsupported.
             e.method = 12;
             return e;
         },
         EDataFileError::kUnsupportedEntry},
        {"strong encryption",
         [] {
             RawEntry e = EncryptedEntry("a", kText, false);
             // Setting the strong-encryption flag makes the entry unsupported, even though its
             // data is ordinary.
             e.flags |= kZipFlagStrongEncryption;
             return e;
         },
         EDataFileError::kUnsupportedEntry},
        {"compressed size reaching past the archive",
         [] {
             RawEntry e = EncryptedEntry("a", kText, false, kZipFlagDataDescriptor);
             // The override declares a compressed size far beyond the archive's bytes, and the
             // reader must check it against the archive before reading.
             e.compressedSizeOverride = 0x00FFFFFFu;
             return e;
         },
         EDataFileError::kEntryDamaged},
    };
    for (const Case& c : cases) {
        // content starts non-empty, so the check below shows that every failure leaves it empty.
        Bytes content{1, 2, 3};
        const DataFileResult result = ExtractOnly(AssembleZip({c.make()}), content);
        EXPECT_EQ(result.error, c.expected) << c.what << ": " << DescribeDataFileResult(result);
        EXPECT_TRUE(content.empty()) << c.what;
    }
}

TEST(DataFileDamage, InflateNeverProducesMoreThanTheDeclaredSize) {
    // 2 MB of zeros deflate to about 2 kB; the directory says 1000 bytes.
    RawEntry bomb = EncryptedEntry("bomb", Bytes(2u << 20, 0), true);
    // The declared size is far below the real 2u << 20 = 2,097,152 bytes.
    bomb.uncompressedSize = 1000;
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenMemory(AssembleZip({bomb})));
    std::uint64_t received = 0;
    // The callback counts what reaches it; ExtractEntry passes the output in chunks, and their
    // total must stop at the declared size.
    const DataFileResult result = reader.ExtractEntry(reader.List().front(), [&](const std::uint8_t*, std::size_t n) {
        received += n;
        return DataFileResult::Ok();
    });
    EXPECT_EQ(result.error, EDataFileError::kSizeMismatch);
    // At most 1000 bytes reach the callback before the mismatch is reported.
    EXPECT_LE(received, 1000u);
}

TEST(DataFileDamage, FilesThatAreNoArchiveDoNotOpen) {
    TempFolder folder;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The last two cases are end records built field by field (signature, two disk numbers, two
    // entry counts, directory size, directory offset, comment length). The first puts its
    // directory at offset 1000 in a 22-byte file; the second gives two different entry counts.
    const Case cases[] = {
        {"empty file", Bytes{}},
        {"text", ToBytes("hello, this is no archive")},
        {"noise", PatternBytes(4096, 11)},
        {"end record alone, pointing past the file",
         LeBytes().U32(0x06054b50).U16(0).U16(0).U16(1).U16(1).U32(46).U32(1000).U16(0).Get()},
        {"end record with differing entry counts",
         LeBytes().U32(0x06054b50).U16(0).U16(0).U16(1).U16(2).U32(0).U32(0).U16(0).Get()},
    };
    for (const Case& c : cases) {
        DataFileReader reader;
        EXPECT_FALSE(reader.OpenMemory(c.bytes)) << c.what;
        // A failed open leaves the reader closed with an empty listing.
        EXPECT_FALSE(reader.IsOpen()) << c.what;
        EXPECT_TRUE(reader.List().empty()) << c.what;
        const std::string path = folder.File("case.dat");
        // The same bytes are written to a file as well, so both ways of opening are checked.
        WriteFileBytes(path, c.bytes);
        EXPECT_FALSE(reader.OpenFile(path)) << c.what;
    }
    DataFileReader reader;
    const DataFileResult missing = reader.OpenFile(folder.File("missing.dat"));
    EXPECT_EQ(missing.error, EDataFileError::kOpenFailed);
    // The error detail names the file that could not be opened.
    EXPECT_NE(missing.detail.find("missing.dat"), std::string::npos);
}

Bytes SmallArchive() {
    // A fixed seed and DOS time make the archive identical on every run, so each byte position
    // tested below always falls in the same field.
    DataFileWriterOptions options;
    options.randomSeed = 1;
    options.dosDateTime = 0x58656464u;
    DataFileWriter writer(options);
    writer.Add("one.txt", kText, EEntryCompression::kStored);
    writer.Add("two.txt", kLetters, EEntryCompression::kDeflated);
    writer.Add("three.dat", Bytes{}, EEntryCompression::kStored);
    Bytes archive;
    writer.FinishToMemory(archive);
    return archive;
}

// The contents in the order they were added, matched by index against the listing.
const std::vector<Bytes> kSmallContents = {kText, kLetters, Bytes{}};

// Opens and extracts everything; whatever is extracted must be the
// original content of the entry at that place.
void ReadEverythingAndCheck(const Bytes& archive, const std::string& label) {
    DataFileReader reader;
    // A damaged archive that does not open at all is an accepted outcome.
    if (!reader.OpenMemory(archive)) return;
    const DataFileListing& listing = reader.List();
    // Bounded by both sizes, since damage can change how many entries are listed.
    for (std::size_t i = 0; i < listing.size() && i < kSmallContents.size(); ++i) {
        Bytes content;
        // Each entry either gives back exactly its original bytes or fails with empty content;
        // wrong bytes reported as success fail the test.
        if (reader.ExtractToMemory(listing[i], content)) {
            EXPECT_EQ(content, kSmallContents[i]) << label << ", entry " << i;
        } else {
            EXPECT_TRUE(content.empty()) << label;
        }
    }
}

TEST(DataFileDamage, EveryTruncationFailsCleanly) {
    const Bytes archive = SmallArchive();
    // Every proper prefix, from 0 bytes to one byte short of the whole, must fail to open.
    for (std::size_t length = 0; length < archive.size(); ++length) {
        const Bytes cut(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(length));
        DataFileReader reader;
        EXPECT_FALSE(reader.OpenMemory(cut)) << "length " << length << " of " << archive.size();
    }
    // A lost tail beyond the end record still opens: nothing is missing.
    ReadEverythingAndCheck(archive, "whole");
}

TEST(DataFileDamage, EveryChangedByteFailsOrReadsTheOriginal) {
    const Bytes archive = SmallArchive();
    for (std::size_t at = 0; at < archive.size(); ++at) {
        // Three changes per byte: all bits, the lowest bit and the highest bit.
        for (std::uint8_t change : {std::uint8_t{0xFF}, std::uint8_t{0x01}, std::uint8_t{0x80}}) {
            Bytes damaged = archive;
            damaged[at] ^= change;
            // The label names the byte position and the mask, so a failure can be reproduced.
            ReadEverythingAndCheck(damaged, "byte " + std::to_string(at) + " ^ " + std::to_string(change));
        }
    }
}

TEST(DataFileDamage, ABadDataFileAfterAGoodOneLeavesTheReaderClosed) {
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenMemory(SmallArchive()));
    // Opening garbage after a good archive must not keep the old archive open.
    EXPECT_FALSE(reader.OpenMemory(ToBytes("garbage")));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.List().empty());
    Bytes content;
    // Extracting by name then reports kNotOpen.
    EXPECT_EQ(reader.ExtractToMemory("one.txt", content).error, EDataFileError::kNotOpen);
}

}  // namespace
}  // namespace nb::datafile_test
