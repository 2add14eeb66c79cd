/*
 * Tests the project-entry layer over the data file reader. ReadProjectEntry opens a data file,
 * finds one of the two project entries regardless of case and extracts it; on failure it reports
 * the step that failed (listing, finding or extracting) and the underlying DataFileResult.
 * ProjectEntryFailureMessage turns a step into a fixed message text. ListResourceEntryNames and
 * ExtractResources deal with every entry except the main project file. Archives come from
 * DataFileWriter, from raw entries put together with AssembleZip, or from the golden Info-ZIP
 * file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datafile/data_file_writer.h"
#include "core/datafile/project_entries.h"
#include "data_file_test_support.h"

namespace nb::datafile_test {
namespace {

// Deflates every entry with default writer options into a fixed name, update.dat, so a second call
// in the same folder would overwrite the first.
std::string WriteDataFile(const TempFolder& folder, const std::vector<std::pair<std::string, Bytes>>& entries) {
    DataFileWriter writer;
    for (const auto& [name, content] : entries) EXPECT_TRUE(writer.Add(name, content, EEntryCompression::kDeflated));
    const std::string path = folder.File("update.dat");
    EXPECT_TRUE(writer.FinishToFile(path));
    return path;
}

// kDone maps to an empty text; listing failures share one message, while finding and extracting
// add " (2)" for the project data entry.
TEST(DataFileProjectEntries, MessagesAreTheEnginesExactTexts) {
    struct Case {
        EProjectEntry which;
        EProjectEntryStep step;
        const char* message;
    };
    const Case cases[] = {
        {EProjectEntry::kProject, EProjectEntryStep::kDone, ""},
        {EProjectEntry::kProject, EProjectEntryStep::kListing, "Failed to get archive directory listing."},
        {EProjectEntry::kProjectData, EProjectEntryStep::kListing, "Failed to get archive directory listing."},
        {EProjectEntry::kProject, EProjectEntryStep::kFinding, "Failed to find project file in archive."},
        {EProjectEntry::kProjectData, EProjectEntryStep::kFinding, "Failed to find project file (2) in archive."},
        {EProjectEntry::kProject, EProjectEntryStep::kExtracting, "Failed to extract project file to memory."},
        {EProjectEntry::kProjectData, EProjectEntryStep::kExtracting, "Failed to extract project file (2) to memory."},
    };
    for (const Case& c : cases) EXPECT_EQ(ProjectEntryFailureMessage(c.which, c.step), c.message);
}

// Both names are stored in a case that differs from the lookup names, so they are found only by a
// lookup that ignores case. The second call's result replaces the first one's in content.
TEST(DataFileProjectEntries, ReadsBothProjectFilesIgnoringCase) {
    TempFolder folder;
    const std::string path =
        WriteDataFile(folder, {{"_vqproj.DAT", ToBytes("project bytes")}, {"_VQPROJDT.DAT", Bytes{7, 0, 0, 0}}});
    Bytes content;
    EXPECT_TRUE(ReadProjectEntry(path, EProjectEntry::kProject, content));
    EXPECT_EQ(ToText(content), "project bytes");
    EXPECT_TRUE(ReadProjectEntry(path, EProjectEntry::kProjectData, content));
    EXPECT_EQ(content, (Bytes{7, 0, 0, 0}));
}

TEST(DataFileProjectEntries, EachFailureNamesTheStepThatFailed) {
    TempFolder folder;
    // A project entry whose directory CRC is wrong: found, but not extracted.
    RawEntry damaged = EncryptedEntry("_VQProjDT.dat", Bytes{1, 2, 3, 4}, false, kZipFlagDataDescriptor);
    // Only the directory CRC changes, so the entry is still listed and found, and only extraction
    // can notice. The first entry is left intact, which the later kProject read depends on.
    damaged.crc ^= 1;
    const std::string damagedPath = folder.File("damaged.dat");
    WriteFileBytes(damagedPath, AssembleZip({EncryptedEntry("_VQProj.dat", ToBytes("p"), false), damaged}));
    // Holds neither project entry, so listing succeeds but finding fails for both.
    const std::string onlyResources = WriteDataFile(folder, {{"image.jpg", ToBytes("jpg")}});
    const std::string garbage = folder.File("garbage.dat");
    // A file that is not an archive fails at the listing step with kOpenFailed, the same as a
    // missing file.
    WriteFileBytes(garbage, ToBytes("not an archive"));

    struct Case {
        const char* what;
        std::string path;
        EProjectEntry which;
        EProjectEntryStep step;
        EDataFileError cause;
    };
    const Case cases[] = {
        {"missing data file", folder.File("missing.dat"), EProjectEntry::kProject, EProjectEntryStep::kListing,
         EDataFileError::kOpenFailed},
        {"not an archive", garbage, EProjectEntry::kProjectData, EProjectEntryStep::kListing,
         EDataFileError::kOpenFailed},
        {"no project entry", onlyResources, EProjectEntry::kProject, EProjectEntryStep::kFinding,
         EDataFileError::kEntryNotFound},
        {"no second project entry", onlyResources, EProjectEntry::kProjectData, EProjectEntryStep::kFinding,
         EDataFileError::kEntryNotFound},
        {"damaged second project entry", damagedPath, EProjectEntry::kProjectData, EProjectEntryStep::kExtracting,
         EDataFileError::kCrcMismatch},
    };
    for (const Case& c : cases) {
        // Pre-filled so that every failure is seen clearing the output.
        Bytes content{1};
        const ProjectEntryRead read = ReadProjectEntry(c.path, c.which, content);
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(read.failedStep, c.step) << c.what;
        EXPECT_EQ(read.cause.error, c.cause) << c.what << ": " << DescribeDataFileResult(read.cause);
        EXPECT_TRUE(content.empty()) << c.what;
    }
    Bytes content;
    // The same archive still serves the intact project entry; the damage affects the second entry
    // only.
    EXPECT_TRUE(ReadProjectEntry(damagedPath, EProjectEntry::kProject, content));
    Bytes wrongPassword;
    // The fourth argument picks the password; with "other", finding still succeeds and extraction
    // fails as kWrongPassword.
    const ProjectEntryRead read = ReadProjectEntry(damagedPath, EProjectEntry::kProject, wrongPassword, "other");
    EXPECT_EQ(read.failedStep, EProjectEntryStep::kExtracting);
    EXPECT_EQ(read.cause.error, EDataFileError::kWrongPassword);
}

TEST(DataFileProjectEntries, ResourcesAreAllEntriesButTheProjectFile) {
    TempFolder folder;
    // "_VQPROJ.dat" equals the project name when case is ignored and is excluded;
    // "_VQProj.dat.bak" only starts with it and stays a resource, as does the project data entry.
    const std::string path = WriteDataFile(folder, {{"_VQPROJ.dat", ToBytes("project")},
                                                    {"_VQProjDT.dat", Bytes{1, 0, 0, 0}},
                                                    {"plugin.dll", ToBytes("MZ")},
                                                    {"_VQProj.dat.bak", ToBytes("kept")}});
    std::vector<std::string> names;
    ASSERT_TRUE(ListResourceEntryNames(path, names));
    // Expected in the order the entries were written.
    const std::vector<std::string> resources = {"_VQProjDT.dat", "plugin.dll", "_VQProj.dat.bak"};
    EXPECT_EQ(names, resources);

    const std::string session = folder.File("session");
    std::filesystem::create_directory(session);
    std::vector<std::string> written;
    const DataFileResult extracted = ExtractResources(path, session, written);
    ASSERT_TRUE(extracted) << DescribeDataFileResult(extracted);
    EXPECT_EQ(written, resources);
    // Expected in byte order, with '.' sorting below 'D', not in archive order.
    EXPECT_EQ(FolderFileNames(session), (std::vector<std::string>{"_VQProj.dat.bak", "_VQProjDT.dat", "plugin.dll"}));

    // A failure must also clear the names vector, which still held the three names from above.
    EXPECT_FALSE(ListResourceEntryNames(folder.File("missing.dat"), names));
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(ExtractResources(folder.File("missing.dat"), session, written));
    EXPECT_TRUE(written.empty());
}

TEST(DataFileProjectEntries, GoldenInfoZipDataFileServesTheEngine) {
    Bytes content;
    ASSERT_TRUE(ReadProjectEntry(GoldenPath("infozip_encrypted.zip"), EProjectEntry::kProject, content));
    EXPECT_EQ(ToText(content), "serialised project stand-in\n");
    ASSERT_TRUE(ReadProjectEntry(GoldenPath("infozip_encrypted.zip"), EProjectEntry::kProjectData, content));
    EXPECT_EQ(content, (Bytes{0x2A, 0, 0, 0}));
    TempFolder session;
    std::vector<std::string> written;
    ASSERT_TRUE(ExtractResources(GoldenPath("infozip_encrypted.zip"), session.Str(), written));
    // The golden archive's resources are all its entries but _VQProj.dat, in directory order.
    EXPECT_EQ(written, (std::vector<std::string>{"_VQProjDT.dat", "Readme.txt", "empty.dat", "lines.dat"}));
}

}  // namespace
}  // namespace nb::datafile_test
