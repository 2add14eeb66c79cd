// The real engine program on real data files, under the dialog watcher.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/cmdline/switches.h"
#include "core/datafile/data_file_writer.h"
#include "core/project/project_file.h"
#include "../core/project/hostile_project_files.h"
#include "dialog_watcher.h"
#include "engine_run.h"
#include "program_wait.h"
#include "sys/file_system.h"
#include "test_folder.h"

namespace nb {
namespace {

// The pieces that WriteDataFile packs into one data file. By default the second project file is
// WriteProjectDTFile(0) and there are no resources; a case with its own `projectDT` replaces that
// default file.
struct DataFileParts {
    std::vector<std::uint8_t> project;
    // Written afresh for each DataFileParts, so a case that lists only the project still gets a
    // second project file.
    std::vector<std::uint8_t> projectDT = WriteProjectDTFile(0);
    // Pairs of entry name and content. A name goes into the archive exactly as written, path parts
    // included.
    std::vector<std::pair<std::string, std::string>> resources;
    // False leaves the `_VQProjDT.dat` entry out altogether, which is not the same as an empty or
    // short one. An aggregate initializer that omits this member keeps the default of true.
    bool withProjectDT = true;
};

// Adds the project first and deflated, then the second project file stored, then each resource
// deflated. A failed step returns from this helper only; the calling test goes on and fails on
// what it finds next.
void WriteDataFile(const std::string& path, const DataFileParts& parts) {
    DataFileWriter writer;
    ASSERT_TRUE(writer.Add("_VQProj.dat", parts.project, EEntryCompression::kDeflated));
    if (parts.withProjectDT) {
        ASSERT_TRUE(writer.Add("_VQProjDT.dat", parts.projectDT, EEntryCompression::kStored));
    }
    for (const auto& resource : parts.resources)
        ASSERT_TRUE(writer.Add(resource.first, std::vector<std::uint8_t>(resource.second.begin(), resource.second.end()),
                               EEntryCompression::kDeflated));
    ASSERT_TRUE(writer.FinishToFile(path));
}

// /NOFOCUS always comes first, so a script's `_CommandLineArgs[1]` is "/NOFOCUS" and the caller's
// own arguments start at index 2.
WatchResult RunEngine(const test::TestFolder& folder, const std::string& arguments = "") {
    return test::RunEngineIn(folder, "/NOFOCUS " + arguments);
}

TEST(EngineSession, RunsTheClientScriptOfItsDataFileAndLogsTheSession) {
    test::TestFolder folder;
    // Exit code 7 proves two things at once: that readme.txt was extracted with its text, and that
    // "extra" arrived as the second argument. Any other outcome ends with 8.
    const std::string script =
        "local f = io.open(_TempLaunchFolder .. '\\\\readme.txt', 'rb')\r\n"
        "local text = f:read('*a')\r\n"
        "f:close()\r\n"
        "Debug.Print(text)\r\n"
        "if text == 'resource text' and _CommandLineArgs[2] == 'extra' then Application.Exit(7) end\r\n"
        "Application.Exit(8)\r\n";
    DataFileParts parts;
    parts.project = WriteProjectFile(test::ProjectRunning(script, "%SourceFolder%\\session.log"));
    parts.resources = {{"readme.txt", "resource text"}};
    WriteDataFile(folder / "novabridge.dat", parts);

    const WatchResult result = RunEngine(folder, "extra /T:" + (folder / "tmp"));
    ASSERT_FALSE(result.timedOut);
    // The streamed text is evaluated only when the expectation fails, that is when there is a
    // dialog, so `[0]` is valid there.
    EXPECT_TRUE(result.dialogs.empty()) << result.dialogs[0].text;
    EXPECT_EQ(result.exitCode, 7u);
    const std::string log = test::ReadWholeFile(folder / "session.log");
    // The level word and a tab come before each message, so the search matches whole log entries.
    EXPECT_NE(log.find("Success\tUpdate started: "), std::string::npos) << log;
    EXPECT_NE(log.find("Notice\tExit update process (Return code: 7)"), std::string::npos) << log;
    // The session folder and the extracted resources are gone.
    EXPECT_FALSE(PathExists(folder / "tmp\\_qb_vq2_temp_0"));
}

// A script that saves an installer in the session folder and starts it
// without waiting: the installer outlives the session, and so does the
// folder; only what the engine extracted goes.
TEST(EngineSession, CleanUpKeepsWhatScriptsLeftInTheSessionFolder) {
    test::TestFolder folder;
    const std::string script =
        "local f = io.open(_TempLaunchFolder .. '\\\\setup.exe', 'wb')\r\n"
        "f:write('installer')\r\n"
        "f:close()\r\n"
        "Folder.Create(_TempLaunchFolder .. '\\\\unpacked')\r\n";
    DataFileParts parts;
    parts.project = WriteProjectFile(test::ProjectRunning(script, ""));
    // Two resources, so the clean-up check below covers more than one extracted file.
    parts.resources = {{"readme.txt", "resource text"}, {"banner.bmp", "BM"}};
    WriteDataFile(folder / "novabridge.dat", parts);

    const WatchResult result = RunEngine(folder, "/T:" + (folder / "tmp"));
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    const std::string session = folder / "tmp\\_qb_vq2_temp_0";
    EXPECT_EQ(test::ReadWholeFile(session + "\\setup.exe"), "installer");
    EXPECT_TRUE(FolderExists(session + "\\unpacked"));
    // `_VQProjDT.dat` is extracted into the session folder like the resources and must go with
    // them.
    for (const char* extracted : {"readme.txt", "banner.bmp", "_VQProjDT.dat"})
        EXPECT_FALSE(PathExists(session + "\\" + extracted)) << extracted;
}

TEST(EngineSession, DataFileFailuresEndStartUpWithTheirMessages) {
    std::vector<std::uint8_t> archiveError = WriteProjectFile(ProjectData());
    // Cuts the project bytes in half before WriteDataFile deflates them. The archive stays sound,
    // but the project inside is truncated.
    archiveError.resize(archiveError.size() / 2);  // the stream ends early
    std::vector<std::uint8_t> notZero = WriteProjectFile(ProjectData());
    // This project differs from a valid one only in its first byte.
    notZero[0] = 1;
    // A valid project for the cases whose fault lies in the second file or in a resource.
    const std::vector<std::uint8_t> good = WriteProjectFile(test::ProjectRunning("Application.Exit(0)", ""));

    struct Case {
        const char* label;
        DataFileParts parts;
        // The dialog texts in the order shown. The comparison below needs this exact sequence and
        // count.
        std::vector<std::string> messages;
        unsigned long exitCode;
    } cases[] = {
        {"invalid format", {notZero, WriteProjectDTFile(0), {}, true}, {"Invalid data format.", "Failed to load update data file."}, 109},
        {"archive error",
         {archiveError, WriteProjectDTFile(0), {}, true},
         {"Failed to load update data file - possible client/data version mismatch."},
         109},
        // References that would copy gigabytes: the damaged-file path, not a crash.
        {"references to references to a message",
         {hostile::LanguageReferenceBomb(), WriteProjectDTFile(0), {}, true},
         {"Failed to load update data file - possible client/data version mismatch."},
         109},
        {"references to a large session variable",
         {hostile::SessionVariableReferences(), WriteProjectDTFile(0), {}, true},
         {"Failed to load update data file - possible client/data version mismatch."},
         109},
        {"no second project file",
         {good, {}, {}, false},
         {"Failed to find project file (2) in archive.", "Failed to load update data file (2)."},
         109},
        {"second project file too short",
         {good, {1, 2}, {}, true},
         {"Failed to load update data file (2) - possible client/data version mismatch."},
         109},
        {"resource escaping the session folder", {good, WriteProjectDTFile(0), {{"..\\evil.txt", "x"}}},
         {"Failed to extract resource files"}, 111},
    };
    for (const Case& c : cases) {
        test::TestFolder folder;
        WriteDataFile(folder / "novabridge.dat", c.parts);
        // No /T: switch is given, so these runs use the engine's default session folder.
        const WatchResult result = RunEngine(folder);
        ASSERT_FALSE(result.timedOut) << c.label;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.label;
        std::vector<std::string> shown;
        for (const ShownDialog& dialog : result.dialogs) shown.push_back(dialog.text);
        EXPECT_EQ(shown, c.messages) << c.label;
        // Checked in every case, not only in the one with the escaping resource.
        EXPECT_FALSE(PathExists(folder / "evil.txt")) << c.label;
    }
}

TEST(EngineSession, HandOverCopiesTheNewEngineOverTheOldAndRestartsIt) {
    test::TestFolder folder;
    // Plain text in place of a program, so comparing bytes afterwards shows whether the copy
    // happened.
    test::WriteWholeFile(folder / "novabridge.exe", "the old engine");
    const std::string script =
        "local f = io.open(_SourceFolder .. '\\\\restarted.txt', 'wb')\r\n"
        "f:write(tostring(_ClientRestarted) .. ' ' .. table.concat(_CommandLineArgs, '|'))\r\n"
        "f:close()\r\n";
    DataFileParts parts;
    parts.project = WriteProjectFile(test::ProjectRunning(script, ""));
    WriteDataFile(folder / "novabridge.dat", parts);

    const std::string downloaded = folder / "nb_new.exe";
    // The real engine plays the downloaded new engine; after the hand-over the old file must hold
    // exactly its bytes.
    ASSERT_TRUE(::CopyFileA(NB_ENGINE_EXE, downloaded.c_str(), FALSE));
    WatchOptions options;
    // A folder with a trailing backslash: quoted by the standard rules it
    // must reach the restarted engine unchanged (upper-cased).
    options.commandLine =
        "\"" + downloaded + "\" /VQCPS:novabridge.exe /vqrc /nofocus " + QuoteArgument("/T:" + (folder / "tmp\\"));
    options.workingFolder = folder.Path();
    const WatchResult result = RunAndWatch(options);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.dialogs.empty());

    // The restarted engine runs on its own: what its session wrote is
    // complete once it has ended.
    EXPECT_TRUE(test::WaitForProgramsIn(folder.Path()));
    // The restarted session's arguments, joined with '|'. /VQCPS is gone and /VQDEL naming the
    // download comes first, so for a folder C:\T the file reads "true
    // /VQDEL:nb_new.exe|/VQRC|/NOFOCUS|/T:C:\T\TMP\".
    EXPECT_EQ(test::ReadWholeFile(folder / "restarted.txt"),
              "true /VQDEL:nb_new.exe|/VQRC|/NOFOCUS|/T:" + test::ToUpper(folder / "tmp\\"));
    EXPECT_EQ(test::ReadWholeFile(folder / "novabridge.exe"), test::ReadWholeFile(NB_ENGINE_EXE));
    EXPECT_FALSE(PathExists(downloaded));  // the new engine deleted the downloaded copy
}

TEST(EngineSession, HandOverAcceptsOnlyABareFileName) {
    test::TestFolder folder;
    ASSERT_TRUE(CreateFolderPath(folder / "app"));
    test::WriteWholeFile(folder / "victim.dll", "keep me");
    // The engine sits one folder down, so `..\victim.dll` names a file that really exists.
    const std::string engine = folder / "app\\novabridge.exe";
    ASSERT_TRUE(::CopyFileA(NB_ENGINE_EXE, engine.c_str(), FALSE));
    WatchOptions options;
    // Both switches carry a path rather than a bare name, and nothing else is given.
    options.commandLine = "\"" + engine + "\" /VQCPS:..\\victim.dll /VQDEL:..\\victim.dll";
    const WatchResult result = RunAndWatch(options);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 107u);  // ignored both: went on to look for its data file
    EXPECT_EQ(test::ReadWholeFile(folder / "victim.dll"), "keep me");
}

}  // namespace
}  // namespace nb
