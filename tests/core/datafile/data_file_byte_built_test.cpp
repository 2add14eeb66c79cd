// Archives assembled byte by byte in the test (headers, encrypted data,
// directory, end record), so the reader is checked against the format
// itself rather than against our own writer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/datafile/data_file_reader.h"
#include "data_file_test_support.h"

namespace nb::datafile_test {
namespace {

// One entry of the hand-built archive: a label for failure messages, the raw entry as AssembleZip
// lays it out, and the content that extraction must give back.
struct BuiltCase {
    const char* what;
    RawEntry entry;
    Bytes content;
};

// The order of these cases is the order of the entries in the archive and in its directory;
// EveryKindOfEntryIsReadBack pairs listing and case by index.
std::vector<BuiltCase> BuiltCases() {
    const Bytes text = ToBytes("Known plain text for the byte-built archive.\n");
    const Bytes letters = PatternBytes(70000, 9, 26);
    return {
        {"stored, check byte from the CRC", EncryptedEntry("stored.txt", text, false), text},
        {"deflated, check byte from the CRC", EncryptedEntry("deflated.txt", letters, true), letters},
        {"stored with a data descriptor, check byte from the time",
         EncryptedEntry("descriptor.txt", text, false, kZipFlagDataDescriptor), text},
        {"deflated with a data descriptor", EncryptedEntry("descriptor.bin", letters, true, kZipFlagDataDescriptor),
         letters},
        {"empty and encrypted", EncryptedEntry("empty.dat", Bytes{}, false), Bytes{}},
        {"not encrypted", PlainEntry("plain.txt", text), text},
    };
}

// Each call assembles the same archive from a fresh copy of the case list.
Bytes BuiltArchive() {
    std::vector<RawEntry> entries;
    for (const BuiltCase& c : BuiltCases()) entries.push_back(c.entry);
    return AssembleZip(entries);
}

TEST(DataFileByteBuilt, TheLayoutIsWhatTheFormatSays) {
    const Bytes zip = AssembleZip({EncryptedEntry("a.txt", ToBytes("abc"), false)});
    // 30 + 5 (name) + 12 (encryption header) + 3, then 46 + 5, then 22.
    ASSERT_EQ(zip.size(), 50u + 51u + 22u);
    // Bytes 0 to 3 hold the local header signature, low byte first.
    EXPECT_EQ(zip[0], 0x50);
    EXPECT_EQ(zip[1], 0x4B);
    EXPECT_EQ(zip[2], 0x03);
    EXPECT_EQ(zip[3], 0x04);
    EXPECT_EQ(zip[6], 0x01);  // flag bit 0: encrypted
    // Offset 50, right after the 3 data bytes, starts the central directory header, whose
    // signature ends in 01 02.
    EXPECT_EQ(zip[50], 0x50);
    EXPECT_EQ(zip[52], 0x01);
    EXPECT_EQ(zip[53], 0x02);
    // The end record starts at 101, after the 51 directory bytes, and its fourth signature byte is
    // 06.
    EXPECT_EQ(zip[101 + 3], 0x06);
}

TEST(DataFileByteBuilt, EveryKindOfEntryIsReadBack) {
    DataFileReader reader;
    const DataFileResult opened = reader.OpenMemory(BuiltArchive());
    ASSERT_TRUE(opened) << DescribeDataFileResult(opened);
    const std::vector<BuiltCase> cases = BuiltCases();
    ASSERT_EQ(reader.List().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const DataFileEntry& entry = reader.List()[i];
        EXPECT_EQ(entry.name, cases[i].entry.name) << cases[i].what;
        EXPECT_EQ(entry.crc, cases[i].entry.crc) << cases[i].what;
        // For encrypted entries, compressedSize counts the raw bytes including the 12-byte
        // encryption header.
        EXPECT_EQ(entry.compressedSize, cases[i].entry.raw.size()) << cases[i].what;
        EXPECT_EQ(entry.flags, cases[i].entry.flags) << cases[i].what;
        Bytes content;
        const DataFileResult extracted = reader.ExtractToMemory(entry, content);
        ASSERT_TRUE(extracted) << cases[i].what << ": " << DescribeDataFileResult(extracted);
        EXPECT_EQ(content, cases[i].content) << cases[i].what;
    }
}

TEST(DataFileByteBuilt, TheWrongPasswordIsReportedAsSuch) {
    // The reader gets a password other than kDataFilePassword, and opening still succeeds.
    DataFileReader reader("another password");
    ASSERT_TRUE(reader.OpenMemory(BuiltArchive()));
    for (const DataFileEntry& entry : reader.List()) {
        Bytes content;
        const DataFileResult extracted = reader.ExtractToMemory(entry, content);
        // Every encrypted entry must fail as kWrongPassword rather than as a CRC or data error,
        // while the entry without encryption still extracts.
        if (entry.flags & kZipFlagEncrypted)
            EXPECT_EQ(extracted.error, EDataFileError::kWrongPassword) << entry.name;
        else
            EXPECT_TRUE(extracted) << entry.name;
    }
}

#ifndef _WIN32
// The hand-made archive is sound for an independent reader too, so the
// reader tests above rest on a correct archive.
TEST(DataFileByteBuilt, UnzipAcceptsTheHandMadeArchive) {
    TempFolder folder;
    WriteFileBytes(folder.File("built.zip"), BuiltArchive());
    // unzip -t tests every entry with the password; its output is discarded, and the path is
    // single-quoted so that spaces in it survive the shell.
    const std::string command =
        std::string("unzip -t -P ") + kDataFilePassword + " '" + folder.File("built.zip") + "' >/dev/null 2>&1";
    // A zero return means unzip exited with success, so the test also fails if the shell cannot
    // run unzip.
    EXPECT_EQ(std::system(command.c_str()), 0);
}
#endif

}  // namespace
}  // namespace nb::datafile_test
