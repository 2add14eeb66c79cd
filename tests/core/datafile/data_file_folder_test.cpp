/*
 * Checks DataFileReader::ExtractAllToFolder. Each entry that is not skipped becomes a file of the
 * same name in the target folder, existing files are replaced, and written names the entries in
 * archive order. Entry names are checked with the safe-name rule before anything is written. A
 * failing entry stops the run, is the error reported, and leaves no partial file. Archives come
 * from DataFileWriter through ArchiveOf, or from AssembleZip for entries the writer does not make,
 * and are read from memory or from a file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/data_file_writer.h"
#include "core/datafile/safe_entry_name.h"
#include "data_file_test_support.h"

namespace nb::datafile_test {
namespace {

// Writes the pairs as deflated entries into an archive in memory; it uses EXPECT rather than
// ASSERT because the helper returns a value.
Bytes ArchiveOf(const std::vector<std::pair<std::string, Bytes>>& entries) {
    DataFileWriter writer;
    for (const auto& [name, content] : entries) {
        const DataFileResult added = writer.Add(name, content, EEntryCompression::kDeflated);
        EXPECT_TRUE(added) << DescribeDataFileResult(added);
    }
    Bytes archive;
    EXPECT_TRUE(writer.FinishToMemory(archive));
    return archive;
}

// A null skip callback, so no entry is skipped.
const DataFileReader::SkipEntry kSkipNothing = nullptr;

TEST(DataFileFolder, WritesEveryEntryNotSkippedAsAFileInTheFolder) {
    const std::vector<std::pair<std::string, Bytes>> entries = {
        {"_vqproj.DAT", ToBytes("project")},
        {"_VQProjDT.dat", Bytes{1, 0, 0, 0}},
        {"banner image.jpg", PatternBytes(70000, 1)},
        {"empty.txt", Bytes{}},
    };
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenMemory(ArchiveOf(entries)));
    TempFolder folder;
    // written starts with a stale name, which the call must replace rather than append to.
    std::vector<std::string> written{"stale"};
    // Only the exact name _vqproj.DAT is skipped; _VQProjDT.dat, which differs in case, is still
    // written.
    const DataFileResult result = reader.ExtractAllToFolder(
        folder.Str(), [](const DataFileEntry& entry) { return entry.name == "_vqproj.DAT"; }, written);
    ASSERT_TRUE(result) << DescribeDataFileResult(result);
    EXPECT_EQ(written, (std::vector<std::string>{"_VQProjDT.dat", "banner image.jpg", "empty.txt"}));
    EXPECT_EQ(FolderFileNames(folder.Path()), (std::vector<std::string>{"_VQProjDT.dat", "banner image.jpg", "empty.txt"}));
    // Starts at 1 because the first entry was skipped.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_EQ(ReadFileBytes(folder.File(entries[i].first)), entries[i].second) << entries[i].first;
}

TEST(DataFileFolder, TrailingSeparatorsOfTheFolderAreAllowedAndFilesAreReplaced) {
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenMemory(ArchiveOf({{"a.txt", ToBytes("new content")}})));
    TempFolder folder;
    // The old file is longer than the new content, so any leftover tail would show if the file
    // were not replaced whole.
    WriteFileBytes(folder.File("a.txt"), ToBytes("old content that is longer"));
#ifdef _WIN32
    // Two trailing separators must still name the same folder.
    const std::string withSeparators = folder.Str() + "\\\\";
#else
    const std::string withSeparators = folder.Str() + "//";
#endif
    std::vector<std::string> written;
    ASSERT_TRUE(reader.ExtractAllToFolder(withSeparators, kSkipNothing, written));
    EXPECT_EQ(ToText(ReadFileBytes(folder.File("a.txt"))), "new content");
}

TEST(DataFileFolder, UnsafeNamesAreRefusedBeforeAnythingIsWritten) {
    const char* const unsafeNames[] = {
        "../escape.txt", "..\\escape.txt", "sub/file.txt", "sub\\file.txt", "/absolute.txt", "\\absolute.txt",
        "C:escape.txt", "C:\\escape.txt", "..", "a..b.txt", "file.txt:stream", "CON", "nul.txt", "com1.log",
        "bell\x07.txt", "what?.txt", "star*.txt", ".", " . ",
    };
    for (const char* name : unsafeNames) {
        DataFileReader reader;
        // A safe entry comes first, so the test shows that the unsafe second name is refused
        // before even the first file is written.
        ASSERT_TRUE(reader.OpenMemory(ArchiveOf({{"first.txt", ToBytes("1")}, {name, ToBytes("bad")}}))) << name;
        TempFolder parent;
        const std::string folder = parent.File("target");
        // The target is a child of parent, so anything that escaped the target would appear beside
        // it.
        std::filesystem::create_directory(folder);
        std::vector<std::string> written;
        const DataFileResult result = reader.ExtractAllToFolder(folder, kSkipNothing, written);
        EXPECT_EQ(result.error, EDataFileError::kUnsafeEntryName) << name;
        // The error detail contains the unsafe name.
        EXPECT_NE(result.detail.find(name), std::string::npos) << result.detail;
        EXPECT_TRUE(written.empty()) << name;
        EXPECT_TRUE(FolderFileNames(folder).empty()) << name;
        // parent holds only the target folder, so nothing was written above it.
        EXPECT_EQ(FolderFileNames(parent.Path()), std::vector<std::string>{"target"}) << name;
        // Skipped entries are not looked at.
        const DataFileResult skipped = reader.ExtractAllToFolder(
            folder, [&](const DataFileEntry& entry) { return entry.name == name; }, written);
        // With the unsafe entry skipped the run succeeds, so the name rule applies only to entries
        // that would be written.
        EXPECT_TRUE(skipped) << name << ": " << DescribeDataFileResult(skipped);
        // written now holds just first.txt, with nothing left over from the failed run.
        EXPECT_EQ(written, std::vector<std::string>{"first.txt"});
    }
}

TEST(DataFileFolder, SafeNameRuleTable) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Device names are refused with or without an extension and in any case (aux, Aux.txt, COM3,
    // LPT9.doc), while LPT without a digit, CONFIG.SYS and console.txt pass. '..' anywhere is
    // refused but a leading dot passes. Separators, ':', control characters, NUL and <>"| are
    // refused, bytes above 127 pass, and empty or whitespace-only names are refused.
    const Case cases[] = {
        {"_VQProj.dat", true},       {"banner image.jpg", true}, {"plugin.dll", true},
        {".hidden", true},           {"CONFIG.SYS", true},       {"console.txt", true},
        {"LPT", true},               {"\xE9t\xE9.txt", true},    {"", false},
        {"a/b", false},              {"a\\b", false},            {"a:b", false},
        {"..", false},               {"...", false},             {"x..", false},
        {"aux", false},              {"Aux.txt", false},         {"LPT9.doc", false},
        {"COM3", false},             {std::string("a\0b", 3), false}, {"a\tb", false},
        {"a<b", false},              {"a>b", false},             {"a\"b", false},
        {"a|b", false},              {"  ", false},
    };
    // An empty reason means the name is safe; the reason is printed when a case fails.
    for (const Case& c : cases)
        EXPECT_EQ(WhyEntryNameIsUnsafe(c.name).empty(), c.safe) << "'" << c.name << "': " << WhyEntryNameIsUnsafe(c.name);
}

TEST(DataFileFolder, AFailingEntryStopsTheExtractionAndLeavesNoPartialFile) {
    // The second entry's CRC is wrong in the directory; the check byte comes
    // from the time (data descriptor), so only the end of the data shows it.
    RawEntry bad = EncryptedEntry("second.bin", PatternBytes(100000, 2), true, kZipFlagDataDescriptor);
    bad.crc ^= 1;
    // first.txt comes before the bad entry and third.txt after it.
    const Bytes zip = AssembleZip({EncryptedEntry("first.txt", ToBytes("fine"), false), bad,
                                   EncryptedEntry("third.txt", ToBytes("never reached"), false)});
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenMemory(zip));
    TempFolder folder;
    std::vector<std::string> written;
    const DataFileResult result = reader.ExtractAllToFolder(folder.Str(), kSkipNothing, written);
    EXPECT_EQ(result.error, EDataFileError::kCrcMismatch);
    // Only first.txt is reported as written, and neither a partial second.bin nor third.txt is
    // left in the folder.
    EXPECT_EQ(written, std::vector<std::string>{"first.txt"});
    EXPECT_EQ(FolderFileNames(folder.Path()), std::vector<std::string>{"first.txt"});
}

// Entries are extracted several at a time; what ends up in the folder is what
// one entry after the other would give, from a file as from memory: every
// size and kind, more entries than run at once, a name given twice (the
// later entry's file replaces the earlier one's) and a name that may be
// another's short form (it runs alone).
TEST(DataFileFolder, ManyEntriesComeOutAsTheyWouldOneAfterTheOther) {
    // Sizes run from empty through one byte to 300000 bytes, stored and deflated, encrypted and
    // not, one with a data descriptor, and same.txt appears twice.
    const std::vector<RawEntry> stored = {
        EncryptedEntry("same.txt", PatternBytes(300000, 1), false),
        EncryptedEntry("empty.txt", Bytes{}, false),
        EncryptedEntry("one.bin", Bytes{42}, true),
        EncryptedEntry("same.txt", ToBytes("second of two"), true),
        EncryptedEntry("DEFLAT~1.TXT", PatternBytes(150000, 6), false),
        EncryptedEntry("deflated.txt", PatternBytes(200000, 2, 7), true),
        PlainEntry("plain.txt", ToBytes("not encrypted")),
        EncryptedEntry("noise.bin", PatternBytes(140001, 3), true, kZipFlagDataDescriptor),
    };
    // Seven files for eight entries: same.txt holds the second entry's content. The names are in
    // byte order, with uppercase before lowercase, and the list is compared whole with
    // FolderFileNames below.
    const std::vector<std::pair<std::string, Bytes>> expected = {
        {"DEFLAT~1.TXT", PatternBytes(150000, 6)}, {"deflated.txt", PatternBytes(200000, 2, 7)},
        {"empty.txt", Bytes{}},                    {"noise.bin", PatternBytes(140001, 3)},
        {"one.bin", Bytes{42}},                    {"plain.txt", ToBytes("not encrypted")},
        {"same.txt", ToBytes("second of two")},
    };
    const Bytes zip = AssembleZip(stored);
    TempFolder source;
    WriteFileBytes(source.File("data.dat"), zip);
    // The archive is read once from memory and once from the written file, and both must give the
    // same folder.
    for (const bool fromFile : {false, true}) {
        DataFileReader reader;
        ASSERT_TRUE(fromFile ? reader.OpenFile(source.File("data.dat")) : reader.OpenMemory(zip));
        TempFolder folder;
        std::vector<std::string> written;
        const DataFileResult result = reader.ExtractAllToFolder(folder.Str(), kSkipNothing, written);
        ASSERT_TRUE(result) << DescribeDataFileResult(result);
        std::vector<std::string> names;
        for (const RawEntry& entry : stored) names.push_back(entry.name);
        // written lists all eight names in archive order, the repeated same.txt included.
        EXPECT_EQ(written, names);
        std::vector<std::string> files;
        for (const auto& [name, content] : expected) {
            files.push_back(name);
            EXPECT_EQ(ReadFileBytes(folder.File(name)), content) << name << (fromFile ? " from a file" : "");
        }
        EXPECT_EQ(FolderFileNames(folder.Path()), files);
    }
}

// The first entry that fails is the one reported, even when an entry before
// it is still being written: that one is finished, the ones after are not
// left behind.
TEST(DataFileFolder, AnEarlierEntryStillBeingWrittenFinishesWhenALaterOneFails) {
    const Bytes big = PatternBytes(400000, 4);
    // second.txt is encrypted with the password "other", so it fails with kWrongPassword while
    // first.bin, 400000 bytes, may still be being written.
    const Bytes zip = AssembleZip({EncryptedEntry("first.bin", big, false),
                                   EncryptedEntry("second.txt", ToBytes("other password"), false, 0, "other"),
                                   EncryptedEntry("third.txt", ToBytes("small"), false),
                                   EncryptedEntry("fourth.bin", PatternBytes(1000, 5), true)});
    TempFolder source;
    WriteFileBytes(source.File("data.dat"), zip);
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenFile(source.File("data.dat")));
    TempFolder folder;
    std::vector<std::string> written;
    const DataFileResult result = reader.ExtractAllToFolder(folder.Str(), kSkipNothing, written);
    EXPECT_EQ(result.error, EDataFileError::kWrongPassword);
    // third.txt and fourth.bin come after the failure and are neither reported nor left in the
    // folder.
    EXPECT_EQ(written, std::vector<std::string>{"first.bin"});
    EXPECT_EQ(FolderFileNames(folder.Path()), std::vector<std::string>{"first.bin"});
    // first.bin was finished, byte for byte.
    EXPECT_EQ(ReadFileBytes(folder.File("first.bin")), big);
}

TEST(DataFileFolder, AMissingOrEmptyFolderFails) {
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenMemory(ArchiveOf({{"a.txt", ToBytes("a")}})));
    TempFolder parent;
    std::vector<std::string> written;
    // A folder that does not exist is a write failure, and nothing is recorded as written.
    EXPECT_EQ(reader.ExtractAllToFolder(parent.File("missing"), kSkipNothing, written).error,
              EDataFileError::kWriteFailed);
    EXPECT_TRUE(written.empty());
    // An empty folder path is refused as a bad argument.
    EXPECT_EQ(reader.ExtractAllToFolder("", kSkipNothing, written).error, EDataFileError::kBadArgument);
}

}  // namespace
}  // namespace nb::datafile_test
