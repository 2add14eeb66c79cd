// Our reader against archives made by Info-ZIP, and our writer's output
// against Info-ZIP's unzip and Python's zipfile: encoders and decoders that
// share no code with ours. The golden file runs everywhere; the tools only
// run natively (they cannot be reached from inside Wine).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/data_file_writer.h"
#include "data_file_test_support.h"

namespace nb::datafile_test {
namespace {

// One archive member as a test expects it: its name, its exact bytes, and its ZIP method (0
// stored, 8 deflated).
struct ExpectedEntry {
    std::string name;
    Bytes content;
    std::uint16_t method;
};

// Builds 200 numbered lines of repetitive text, which the golden list expects to be stored with
// method 8.
Bytes NumberedLines() {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "Novabridge data line " + std::to_string(i) + "\n";
    return ToBytes(text);
}

// What tests/data/datafile/README.md says went into infozip_encrypted.zip.
std::vector<ExpectedEntry> GoldenEntries() {
    // The first test compares this list with reader.List() index by index, so the order here must
    // match the archive's directory order.
    return {
        {"_VQProj.dat", ToBytes("serialised project stand-in\n"), 0},
        {"_VQProjDT.dat", Bytes{0x2A, 0, 0, 0}, 0},
        {"Readme.txt", ToBytes("Read me first.\r\nSecond line.\r\n"), 0},
        {"empty.dat", Bytes{}, 0},
        {"lines.dat", NumberedLines(), 8},
    };
}

// Opens the golden archive with the reader's default password, then checks each directory record
// and extracts each entry by its record.
TEST(DataFileInterop, ReadsTheGoldenArchiveMadeByInfoZip) {
    DataFileReader reader;
    const DataFileResult opened = reader.OpenFile(GoldenPath("infozip_encrypted.zip"));
    ASSERT_TRUE(opened) << DescribeDataFileResult(opened);
    const std::vector<ExpectedEntry> expected = GoldenEntries();
    // Asserted rather than expected, so the loop below never indexes past the end of List().
    ASSERT_EQ(reader.List().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // ExtractToMemory is given the record itself here, not the name, so this overload is
        // exercised too.
        const DataFileEntry& entry = reader.List()[i];
        EXPECT_EQ(entry.name, expected[i].name);
        EXPECT_EQ(entry.method, expected[i].method) << entry.name;
        EXPECT_EQ(entry.crc, Crc32Of(expected[i].content)) << entry.name;
        EXPECT_EQ(entry.uncompressedSize, expected[i].content.size()) << entry.name;
        // Info-ZIP announces a data descriptor: the check byte is the time's.
        EXPECT_EQ(entry.flags & (kZipFlagEncrypted | kZipFlagDataDescriptor),
                  kZipFlagEncrypted | kZipFlagDataDescriptor)
            << entry.name;
        Bytes content;
        const DataFileResult extracted = reader.ExtractToMemory(entry, content);
        ASSERT_TRUE(extracted) << DescribeDataFileResult(extracted);
        EXPECT_EQ(content, expected[i].content) << entry.name;
    }
}

// Opening must still succeed with the wrong password; the failure may only show at extraction, as
// kWrongPassword for every entry.
TEST(DataFileInterop, GoldenArchiveWithAnotherPasswordFailsAsWrongPassword) {
    DataFileReader reader("not the data file password");
    ASSERT_TRUE(reader.OpenFile(GoldenPath("infozip_encrypted.zip")));
    for (const DataFileEntry& entry : reader.List()) {
        Bytes content;
        EXPECT_EQ(reader.ExtractToMemory(entry, content).error, EDataFileError::kWrongPassword) << entry.name;
        // A failed extraction must leave the output empty.
        EXPECT_TRUE(content.empty());
    }
}

#ifndef _WIN32

// Discards all output, so only the exit status counts; std::system yields 0 only when the shell
// command succeeds. The redirection needs a POSIX shell, which is why this block is skipped on
// Windows.
bool RunQuietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Three deflated entries of 5000, 200000 and 300000 bytes, plus an empty entry and a short text.
// ExpectReaderReads compares only content, so the method values matter only where WriteOurArchive
// uses them.
std::vector<ExpectedEntry> ToolEntries() {
    return {
        {"_VQProj.dat", PatternBytes(5000, 1, 13), 8},
        {"noise.bin", PatternBytes(200000, 2), 8},
        {"letters.txt", PatternBytes(300000, 3, 26), 8},
        {"empty.dat", Bytes{}, 0},
        {"Readme.txt", ToBytes("plain text\n"), 0},
    };
}

// Entries are extracted by name rather than by index, so the tool may store them in any order; the
// count check still rejects extra or missing entries.
void ExpectReaderReads(const std::string& archive, const std::vector<ExpectedEntry>& expected,
                       const std::string& password) {
    DataFileReader reader(password);
    const DataFileResult opened = reader.OpenFile(archive);
    ASSERT_TRUE(opened) << DescribeDataFileResult(opened);
    ASSERT_EQ(reader.List().size(), expected.size());
    for (const ExpectedEntry& item : expected) {
        Bytes content;
        const DataFileResult extracted = reader.ExtractToMemory(item.name, content);
        ASSERT_TRUE(extracted) << DescribeDataFileResult(extracted);
        EXPECT_EQ(content, item.content) << item.name;
    }
}

TEST(DataFileInterop, ReadsArchivesZipMakesNowWithAndWithoutPassword) {
    TempFolder folder;
    std::string names;
    for (const ExpectedEntry& item : ToolEntries()) {
        WriteFileBytes(folder.File(item.name), item.content);
        // Each name is single-quoted so the shell passes it to zip as one argument.
        names += " '" + item.name + "'";
    }
    // Running zip inside the folder makes it store bare names, which is what the reader is then
    // asked to find.
    const std::string cd = "cd '" + folder.Str() + "' && ";
    // -P encrypts with the data file password, -X leaves out extra file attributes, and -n .txt
    // stores .txt files without compression.
    ASSERT_TRUE(RunQuietly(cd + "zip -q -X -P " + kDataFilePassword + " -n .txt encrypted.zip" + names));
    ASSERT_TRUE(RunQuietly(cd + "zip -q -X -n .txt plain.zip" + names));

    // Every entry in this archive is encrypted, so this checks decryption of zip's output under
    // the same password.
    ExpectReaderReads(folder.File("encrypted.zip"), ToolEntries(), kDataFilePassword);
    // Entries without encryption are read as they are, whatever the password.
    ExpectReaderReads(folder.File("plain.zip"), ToolEntries(), kDataFilePassword);
}

// Python decrypts in pure Python, slowly: it gets smaller contents.
std::vector<ExpectedEntry> SmallToolEntries() {
    // Drops the 300000-byte letters entry and shrinks the others, so the Python test stays quick.
    return {
        {"_VQProj.dat", PatternBytes(3000, 1, 13), 8},
        {"noise.bin", PatternBytes(20000, 2), 8},
        {"empty.dat", Bytes{}, 0},
        {"Readme.txt", ToBytes("plain text\n"), 0},
    };
}

// Uses default writer options; the tool tests hand kDataFilePassword to unzip and Python, so they
// pass only if that is the writer's default password. EXPECT is used because the helper returns a
// value, so the path comes back even after a failure.
std::string WriteOurArchive(const TempFolder& folder, const std::vector<ExpectedEntry>& entries) {
    DataFileWriter writer;
    for (const ExpectedEntry& item : entries)
        EXPECT_TRUE(writer.Add(item.name, item.content,
                               item.method == 8 ? EEntryCompression::kDeflated : EEntryCompression::kStored));
    const std::string path = folder.File("ours.dat");
    EXPECT_TRUE(writer.FinishToFile(path));
    return path;
}

// Joins paths with '/', which the POSIX-only tests below can rely on.
void ExpectFolderHolds(const std::string& folder, const std::vector<ExpectedEntry>& expected) {
    for (const ExpectedEntry& item : expected)
        EXPECT_EQ(ReadFileBytes(folder + "/" + item.name), item.content) << item.name;
}

// unzip -t checks every entry's CRC after decryption; the real extraction then lets the bytes be
// compared file by file.
TEST(DataFileInterop, UnzipDecryptsWhatWeWrite) {
    TempFolder folder;
    const std::string archive = WriteOurArchive(folder, ToolEntries());
    const std::string out = folder.File("unzipped");
    EXPECT_TRUE(RunQuietly(std::string("unzip -t -P ") + kDataFilePassword + " '" + archive + "'"));
    ASSERT_TRUE(RunQuietly(std::string("unzip -q -P ") + kDataFilePassword + " '" + archive + "' -d '" + out + "'"));
    ExpectFolderHolds(out, ToolEntries());
    // With a wrong password, unzip's test pass must report failure.
    EXPECT_FALSE(RunQuietly("unzip -t -P wrong '" + archive + "'"));
}

TEST(DataFileInterop, PythonZipfileDecryptsWhatWeWrite) {
    TempFolder folder;
    const std::string archive = WriteOurArchive(folder, SmallToolEntries());
    const std::string out = folder.File("python");
    // The script takes the archive, password and output folder as arguments. It asserts that every
    // entry has flag bit 0 (encrypted) set; testzip returns None only when all CRCs match, and
    // extractall writes the files.
    const std::string script =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "z.setpassword(sys.argv[2].encode())\n"
        "assert all(i.flag_bits & 1 for i in z.infolist())\n"
        "assert z.testzip() is None\n"
        "z.extractall(sys.argv[3])\n";
    WriteFileBytes(folder.File("check.py"), ToBytes(script));
    ASSERT_TRUE(RunQuietly("python3 '" + folder.File("check.py") + "' '" + archive + "' " + kDataFilePassword + " '" + out +
                    "'"));
    ExpectFolderHolds(out, SmallToolEntries());
    // Run again with a wrong password, so the script must exit nonzero; it extracts into a
    // separate folder.
    EXPECT_FALSE(RunQuietly("python3 '" + folder.File("check.py") + "' '" + archive + "' wrong '" + out + "2'"));
}

#endif  // _WIN32

}  // namespace
}  // namespace nb::datafile_test
