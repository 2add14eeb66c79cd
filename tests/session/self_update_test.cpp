// The engine and data-file self-update: the checks on real programs and data
// files, the download from a folder server with its verification, the
// read-only folder rules, and the restart through the real engine programs.
#include "session/self_update.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include "core/cmdline/switches.h"
#include "core/datafile/data_file_writer.h"
#include "core/project/project_file.h"
#include "core/text/strings.h"
#include "../core/project/hostile_project_files.h"
#include "dialog_reader.h"
#include "program_wait.h"
#include "engine/update_controller.h"
#include "script/lua_engine.h"
#include "session/engine_update_check.h"
#include "session/restart.h"
#include "session/session.h"
#include "session/update_download.h"
#include "session/update_targets.h"
#include "session/update_verification.h"
#include "sys/file_system.h"
#include "sys/version_info.h"
#include "test_folder.h"

namespace nb {
namespace {

// Program paths set by the build: the engine installed as the old one, the next engine published
// on the server, and a program that carries no build signature.
const std::string kEngine = NB_ENGINE_EXE;
const std::string kNextEngine = NB_NEXT_ENGINE_EXE;
const std::string kUnsignedProgram = NB_UNSIGNED_PROGRAM_EXE;
// Wine keeps no read-only attribute on folders and the tests run with every
// file permission, so the unwritable folder is one the system itself keeps
// closed: its process folder, seen through Wine's drive of the whole system.
const std::string kUnwritableFolder = "Z:\\proc";

// CopyFileA with FALSE overwrites an existing target; a failed ASSERT ends only this helper, but
// it still marks the test as failed.
void CopyOrFail(const std::string& from, const std::string& to) {
    ASSERT_TRUE(::CopyFileA(from.c_str(), to.c_str(), FALSE)) << from << " -> " << to;
}

// A data file whose Client Script writes `tag` and `_ClientRestarted` to
// restart.txt beside the engine and logs the session to restart.log there.
void WriteDataFile(const std::string& path, const std::string& tag) {
    ProjectData project;
    // Clears the default scripts so the data file's Client Script is only this one; "\\\\" in the
    // C++ text reaches Lua as one escaped backslash.
    project.clientData.namedScripts.clear();
    project.clientData.namedScripts.push_back(CQBEvent{"", "Client Script",
                                                       "local f = io.open(_SourceFolder .. '\\\\restart.txt', 'wb')\r\n"
                                                       "f:write('" +
                                                           tag +
                                                           " ' .. tostring(_ClientRestarted))\r\n"
                                                           "f:close()\r\n"});
    // The restarted engine logs beside its data file, and each run overwrites that log.
    project.clientData.logFile = "%SourceFolder%\\restart.log";
    project.clientData.logOverwrite = 1;
    DataFileWriter writer;
    const std::vector<std::uint8_t> projectFile = WriteProjectFile(project);
    // The project entry is deflated and the _VQProjDT.dat entry stored; a CRC change in that
    // second entry alone does not count as a new data file (see
    // DataStatesCompareTheInventoryButNotTheBuildStamp).
    ASSERT_TRUE(writer.Add("_VQProj.dat", projectFile, EEntryCompression::kDeflated));
    ASSERT_TRUE(writer.Add("_VQProjDT.dat", WriteProjectDTFile(0), EEntryCompression::kStored));
    ASSERT_TRUE(writer.FinishToFile(path));
}

EntryCrcInventory InventoryOf(const std::string& path) {
    EntryCrcInventory inventory;
    // EXPECT rather than ASSERT, so a failure still returns whatever inventory was built and the
    // caller goes on.
    EXPECT_TRUE(BuildCrcInventory(path, inventory)) << path;
    return inventory;
}

// Keeps the first keep bytes; the callers pass the size minus a cut to stand for a download that
// stopped early.
void Truncate(const std::string& path, size_t keep) {
    const std::string bytes = test::ReadWholeFile(path);
    test::WriteWholeFile(path, bytes.substr(0, keep));
}

// Answers the message boxes this process shows (the self-update's own boxes
// have no owner) with their first button, and keeps what they said.
class BoxAnswerer {
public:
    // Every 20 ms the thread looks for visible dialogs of this process, records each one that has
    // buttons, presses its first button, then waits in 10 ms steps until the box is hidden so it
    // is not recorded twice.
    BoxAnswerer()
        : thread_([this] {
              while (!stop_) {
                  for (HWND dialog : FindVisibleDialogs(::GetCurrentProcessId())) {
                      DialogOnScreen seen = ReadDialog(dialog);
                      if (seen.buttonWindows.empty()) continue;
                      {
                          // The lock pairs with Shown, which copies the list from the test thread
                          // while this thread may still be appending.
                          std::lock_guard<std::mutex> lock(mutex_);
                          shown_.push_back(seen.record);
                      }
                      PressButton(dialog, seen.buttonWindows[0]);
                      // The box goes away before it is looked for again.
                      while (!stop_ && ::IsWindowVisible(dialog)) ::Sleep(10);
                  }
                  ::Sleep(20);
              }
          }) {}
    // The inner wait also checks stop_, so join returns even if a box never closes.
    ~BoxAnswerer() {
        stop_ = true;
        thread_.join();
    }
    // Returns a copy taken under the lock, so the caller can read it after the answerer is
    // destroyed.
    std::vector<ShownDialog> Shown() {
        std::lock_guard<std::mutex> lock(mutex_);
        return shown_;
    }

private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<ShownDialog> shown_;
    // Declared last: members are built in declaration order, so the flag, mutex and list exist
    // before the thread starts using them.
    std::thread thread_;
};

// An engine folder with a copy of the engine and its data file, a folder
// server holding the next engine and a new data file, and a session
// describing the run.
class SelfUpdate : public ::testing::Test {
protected:
    SelfUpdate() {
        server = folder / "server";
        CreateFolderPath(server);
        CreateFolderPath(folder / "session");
        // No error box may stop a run; only the self-update's own boxes are expected, and only in
        // the abort test.
        session->ScriptEngine().SetGlobalBoolean("_SuppressErrorDialogs", true);
        session->enginePath = folder / "novabridge.exe";
        session->engineFolder = folder.Path();
        session->dataFilePath = folder / "novabridge.dat";
        session->tempFolder = folder / "session";
        // "/T:" points the session's temporary folder at tmp; WaitForRestartedSession checks that
        // the restarted engine's session folder there is gone.
        session->commandLineText = "/NOFOCUS \"/T:" + (folder / "tmp") + "\"";
        session->clientData.namedScripts.clear();
        session->clientData.logFile = folder / "update.log";
        session->clientData.logOverwrite = 1;
        session->log.enabled = true;
        // Every run logs into update.log in the test folder, opened anew, which LogText and LogHas
        // read back.
        session->log.Open(session->clientData.logFile, true);

        // With this name the server files are Update.nb3 for the engine and Update.nb2 for the
        // data file, as PublishEngine and PublishData write them.
        request.serverFileName = "Update";
        request.workingServer.type = kServerFolder;
        // The address ends in two backslashes; AddressesOfTheUpdateFiles shows that repeated
        // trailing separators collapse into one.
        request.workingServer.address = server + "\\\\";
    }
    // The engine runs from a folder no one can write; it holds no engine,
    // so a restart cannot start one.
    void MoveEngineToUnwritableFolder() {
        // The data file path stays in the test folder, so the old data file is still read and
        // compared there.
        session->engineFolder = kUnwritableFolder;
        session->enginePath = kUnwritableFolder + "\\novabridge.exe";
    }

    void InstallOldEngine() { CopyOrFail(kEngine, session->enginePath); }
    void InstallOldData() { WriteDataFile(session->dataFilePath, "old"); }
    // The server names the next engine as current.
    void PublishEngine() {
        // Version and signature come from the published file itself, so a downloaded copy passes
        // IsExpectedEngine unless it is cut.
        CopyOrFail(kNextEngine, server + "\\Update.nb3");
        request.currentEngineVersion = FileVersionText(kNextEngine);
        request.buildSignature = FilePrivateBuildText(kNextEngine);
    }
    // The server names a new data file as current.
    void PublishData() {
        WriteDataFile(server + "\\Update.nb2", "new");
        // The inventory is built from the published file, so any changed byte in a downloaded copy
        // shows up as a CRC mismatch.
        request.dataInventory = InventoryOf(server + "\\Update.nb2");
    }

    std::string LogText() { return test::ReadWholeFile(session->clientData.logFile); }
    bool LogHas(const std::string& piece) { return LogText().find(piece) != std::string::npos; }

    // Runs a session whose Client Script calls the self-update.
    int RunSessionWithUpdate() {
        // lua_register takes a plain C function, so the capture-less lambda reaches the fixture
        // through this static; it is overwritten at each call and serves one running fixture at a
        // time.
        static SelfUpdate* current = nullptr;
        current = this;
        lua_register(session->ScriptEngine().State(), "SelfUpdate", [](lua_State* L) {
            // Lua gets true unless the update aborted; the script stores its text form in the
            // global 'updated'.
            lua_pushboolean(L, !RunSelfUpdate(current->Context(), current->request, false).aborted);
            return 1;
        });
        session->clientData.namedScripts.push_back(CQBEvent{"", "Client Script", "updated = tostring(SelfUpdate())"});
        session->clientData.logEnabled = 0;  // the log stays open as the fixture made it
        // Run returns the session's exit code, which the tests expect to be 5 after an abort rule
        // and 10, 11 or 12 after an engine, data or combined update with a restart.
        UpdateController controller(*session, {session->enginePath});
        return controller.Run(nullptr);
    }

    test::TestFolder folder;
    std::string server;
    std::unique_ptr<Session> session = std::make_unique<Session>(std::make_unique<LuaScriptHost>());
    SelfUpdateRequest request;
    UpdateDownloader downloader;
    // Each call builds a new context from the session and the fixture's single downloader, whose
    // updateInfo the tests check is released after a failed download.
    UpdateContext Context() { return UpdateContextOf(*session, downloader); }
};

TEST_F(SelfUpdate, EngineStatesFollowVersionThenSignature) {
    InstallOldEngine();
    const std::string version = FileVersionText(kEngine);
    const std::string signature = FilePrivateBuildText(kEngine);
    ASSERT_FALSE(signature.empty());
    int major = 0, minor = 0, patch = 0, build = 0;
    // The engine's version must have four numeric parts so the derived versions below can be built
    // from them.
    ASSERT_EQ(std::sscanf(version.c_str(), "%d.%d.%d.%d", &major, &minor, &patch, &build), 4);
    const std::string nextBuild = Format("%d.%d.%d.%d", major, minor, patch, build + 1);
    const std::string nextMinor = Format("%d.%d", major, minor + 1);
    // One major version lower, with the same signature, must still count as current.
    const std::string lower = Format("%d.%d", major - 1, minor);
    std::string otherCase = signature;
    // Flips the case of every letter so the only difference from the real signature is case.
    for (char& ch : otherCase)
        ch = static_cast<char>(std::isupper(static_cast<unsigned char>(ch)) ? std::tolower(ch) : std::toupper(ch));
    // A file that is no program can have no version read, so the state cannot be judged.
    test::WriteWholeFile(folder / "plain.exe", "no program");
    struct Case {
        std::string path, currentVersion, buildSignature;
        UpdateCheckState expected;
    } cases[] = {
        {session->enginePath, nextBuild, signature, kUpdateNeeded},  // the last part one higher
        {session->enginePath, "v" + nextBuild, signature, kUpdateNeeded},
        {session->enginePath, nextMinor, signature, kUpdateNeeded},
        {session->enginePath, version, signature, kUpdateCurrent},
        {session->enginePath, version + ".0", signature, kUpdateCurrent},
        {session->enginePath, version, signature + "x", kUpdateNeeded},  // another build of the same version
        {session->enginePath, version, otherCase, kUpdateNeeded},        // signatures compare case-sensitively
        {session->enginePath, lower, signature, kUpdateCurrent},
        // A server file without a signature: the version alone decides.
        {session->enginePath, version, "", kUpdateCurrent},
        {session->enginePath, nextBuild, "", kUpdateNeeded},
        {session->enginePath, "", "anything", kUpdateCurrent},  // no release named
        {folder / "missing.exe", "9.0", signature, kUpdateFileMissing},
        {folder / "plain.exe", "9.0", signature, kUpdateCannotJudge},
        // 3.5.0.0 without a signature: a two-part version equal to its first
        // parts is no update, and a signature can never make one.
        {kUnsignedProgram, "3.5", "", kUpdateCannotJudge},
        {kUnsignedProgram, "3.5.0.0", "NB-DEV", kUpdateCannotJudge},
        {kUnsignedProgram, "3.5.0.1", "", kUpdateNeeded},
    };
    // Each failure prints the path, version and signature of its case.
    for (const Case& c : cases)
        EXPECT_EQ(EngineUpdateState(c.path, c.currentVersion, c.buildSignature), c.expected)
            << c.path << " " << c.currentVersion << " " << c.buildSignature;
}

TEST_F(SelfUpdate, DataStatesCompareTheInventoryButNotTheBuildStamp) {
    InstallOldData();
    const EntryCrcInventory local = InventoryOf(session->dataFilePath);
    // The writer added exactly two entries, the project and the _VQProjDT.dat stamp.
    ASSERT_EQ(local.items.size(), 2u);
    EntryCrcInventory stampOnly = local, changed = local;
    for (EntryCrc& item : stampOnly.items)
        if (item.fileName == "_VQProjDT.dat") item.crc ^= 1;
    // The expected kUpdateNeeded holds only while items[0] is not the stamp entry.
    changed.items[0].crc ^= 1;
    test::WriteWholeFile(folder / "broken.dat", "not an archive");
    struct Case {
        std::string path;
        EntryCrcInventory inventory;
        UpdateCheckState expected;
    } cases[] = {
        {session->dataFilePath, local, kUpdateCurrent},
        {session->dataFilePath, stampOnly, kUpdateCurrent},
        {session->dataFilePath, changed, kUpdateNeeded},
        {session->dataFilePath, EntryCrcInventory{}, kUpdateCurrent},  // no data file described
        {folder / "missing.dat", local, kUpdateFileMissing},
        {folder / "broken.dat", local, kUpdateCannotJudge},
    };
    // An empty inventory describes no data file, so even the present file counts as current.
    for (const Case& c : cases) EXPECT_EQ(DataUpdateState(c.path, c.inventory), c.expected) << c.path;
}

TEST_F(SelfUpdate, VerificationAcceptsOnlyTheCompleteNamedRelease) {
    PublishEngine();
    PublishData();
    const std::string engine = server + "\\Update.nb3", data = server + "\\Update.nb2";
    EXPECT_TRUE(IsExpectedEngine(engine, request.currentEngineVersion, request.buildSignature));
    // A trailing ".0" names the same release, while ".1" names another one.
    EXPECT_TRUE(IsExpectedEngine(engine, request.currentEngineVersion + ".0", request.buildSignature));
    EXPECT_FALSE(IsExpectedEngine(engine, request.currentEngineVersion + ".1", request.buildSignature));
    EXPECT_FALSE(IsExpectedEngine(engine, request.currentEngineVersion, "other"));
    // Without a signature in the server file the version alone names the release.
    EXPECT_TRUE(IsExpectedEngine(engine, request.currentEngineVersion, ""));
    EXPECT_FALSE(IsExpectedEngine(engine, request.currentEngineVersion + ".1", ""));
    // A data file has no program version, and an engine is no archive with the data inventory, so
    // each fails the other's check.
    EXPECT_FALSE(IsExpectedEngine(data, request.currentEngineVersion, request.buildSignature));
    EXPECT_TRUE(IsExpectedDataFile(data, request.dataInventory));
    EntryCrcInventory other = request.dataInventory;
    other.items[0].crc ^= 1;
    EXPECT_FALSE(IsExpectedDataFile(data, other));
    EXPECT_FALSE(IsExpectedDataFile(engine, request.dataInventory));

    // Holds the file's whole contents, used only for its length.
    const std::string engineSize = test::ReadWholeFile(engine);
    // Cutting 100 bytes leaves a file that is no longer a complete program, so it also fails as
    // the expected engine.
    Truncate(engine, engineSize.size() - 100);
    EXPECT_FALSE(IsCompleteProgramFile(engine));
    EXPECT_FALSE(IsExpectedEngine(engine, request.currentEngineVersion, request.buildSignature));
    Truncate(data, test::ReadWholeFile(data).size() - 10);
    EXPECT_FALSE(IsExpectedDataFile(data, request.dataInventory));
}

TEST_F(SelfUpdate, AServerFileWithoutASignatureInstallsTheEngineByItsVersion) {
    InstallOldEngine();
    PublishEngine();
    request.buildSignature.clear();
    const std::string target = folder / "Update.nb3";
    // The download is written into the engine folder as Update.nb3 and must carry the next
    // engine's version; the log must hold no mismatch error.
    EXPECT_TRUE(DownloadEngineUpdate(session->log, request, request.workingServer, target, downloader));
    EXPECT_EQ(FileVersionText(target), FileVersionText(kNextEngine));
    EXPECT_FALSE(LogHas("does not match the server file"));
}

TEST_F(SelfUpdate, ABrokenDownloadLeavesTheOldFilesAndTheSessionGoesOn) {
    InstallOldEngine();
    InstallOldData();
    const std::string oldData = test::ReadWholeFile(session->dataFilePath);
    struct Case {
        const char* file;
        size_t cut;  // bytes removed from its end
    } cases[] = {{"Update.nb3", 4096}, {"Update.nb2", 20}};
    for (const Case& c : cases) {
        // Publishing again each round restores the file cut in the last round and the request
        // fields cleared there.
        PublishEngine();
        PublishData();
        Truncate(server + "\\" + c.file, test::ReadWholeFile(server + "\\" + c.file).size() - c.cut);
        // Only the broken file is asked for.
        if (std::string(c.file) == "Update.nb3") request.dataInventory = {};
        if (std::string(c.file) == "Update.nb2") request.currentEngineVersion.clear();

        // The result's logText is the mismatch message naming the cut server file.
        const SelfUpdateResult result = RunSelfUpdate(Context(), request, false);
        EXPECT_FALSE(result.aborted) << c.file;
        EXPECT_FALSE(result.engineUpdated || result.dataUpdated) << c.file;
        EXPECT_EQ(result.logText,
                  "The downloaded update does not match the server file: '" + server + "\\" + c.file + "'");
        EXPECT_FALSE(session->exitRequested) << c.file;
        EXPECT_EQ(session->processExitCode, 0) << c.file;
        EXPECT_EQ(FileVersionText(session->enginePath), FileVersionText(kEngine));
        EXPECT_EQ(test::ReadWholeFile(session->dataFilePath), oldData);
        // No hand-over copy, partial download, session data copy or downloader state may be left
        // after the refusal.
        EXPECT_FALSE(PathExists(folder / "Update.nb3"));
        EXPECT_FALSE(PathExists(folder / "Update.nb3.download"));
        EXPECT_FALSE(PathExists(folder / "novabridge.dat.download"));
        EXPECT_FALSE(PathExists(folder / "session\\_vq_DATUP_0"));
        EXPECT_EQ(downloader.updateInfo, nullptr);
    }
    // Both rounds logged that an update was required and then the mismatch, and no restart was
    // attempted.
    EXPECT_TRUE(LogHas("] Notice\tAutomatic update required.\r\n"));
    EXPECT_TRUE(LogHas("] Error\tThe downloaded update does not match the server file: '" + server + "\\Update.nb3'"));
    EXPECT_TRUE(LogHas("] Error\tThe downloaded update does not match the server file: '" + server + "\\Update.nb2'"));
    EXPECT_FALSE(LogHas("Restarting"));
}

// The file matches the server's inventory, but the engine could not start
// from it: it never replaces the one the engine runs on.
TEST_F(SelfUpdate, ADataFileWhoseProjectCannotBeReadIsRefused) {
    InstallOldData();
    const std::string oldData = test::ReadWholeFile(session->dataFilePath);
    // Half of a valid project file, a project that ends in the middle of its data.
    std::vector<std::uint8_t> endsEarly = WriteProjectFile(ProjectData());
    endsEarly.resize(endsEarly.size() / 2);
    struct Case {
        const char* label;
        std::vector<std::uint8_t> project;
    } cases[] = {
        {"references that would copy gigabytes", hostile::LanguageReferenceBomb()},
        {"a project that ends early", endsEarly},
    };
    for (const Case& c : cases) {
        const std::string published = server + "\\Update.nb2";
        DataFileWriter writer;
        ASSERT_TRUE(writer.Add("_VQProj.dat", c.project, EEntryCompression::kDeflated)) << c.label;
        ASSERT_TRUE(writer.Add("_VQProjDT.dat", WriteProjectDTFile(0), EEntryCompression::kStored)) << c.label;
        ASSERT_TRUE(writer.FinishToFile(published)) << c.label;
        // The inventory matches the published file, so the refusal must come from reading the
        // project inside it, not from the CRC check.
        request.dataInventory = InventoryOf(published);

        EXPECT_FALSE(RunSelfUpdate(Context(), request, false).aborted) << c.label;
        EXPECT_FALSE(session->exitRequested) << c.label;
        EXPECT_EQ(test::ReadWholeFile(session->dataFilePath), oldData) << c.label;
        EXPECT_FALSE(PathExists(folder / "novabridge.dat.download")) << c.label;
    }
    EXPECT_TRUE(LogHas("] Error\tThe downloaded update does not match the server file: '" + server + "\\Update.nb2'"));
}

TEST_F(SelfUpdate, NothingHappensWhenTheServerNamesNoReleaseOrTheSameOne) {
    InstallOldEngine();
    InstallOldData();
    // The server names exactly what is installed, so nothing is downloaded.
    request.currentEngineVersion = FileVersionText(kEngine);
    request.buildSignature = FilePrivateBuildText(kEngine);
    request.dataInventory = InventoryOf(session->dataFilePath);
    EXPECT_FALSE(RunSelfUpdate(Context(), request, true).aborted);
    // An empty request names no release at all, which also does nothing and logs no required
    // update.
    request = SelfUpdateRequest{};
    EXPECT_FALSE(RunSelfUpdate(Context(), request, true).aborted);
    EXPECT_FALSE(session->exitRequested);
    EXPECT_FALSE(LogHas("Automatic update required."));
}

TEST_F(SelfUpdate, ARestartedEngineThatIsStillOutdatedDoesNotRestartAgain) {
    InstallOldEngine();
    InstallOldData();
    PublishEngine();
    PublishData();
    // "/VQRC" on the command line marks this run as one started by a restart.
    session->commandLineText = "\"/DATFILE:" + session->dataFilePath + "\" extra /VQRC";
    EXPECT_FALSE(RunSelfUpdate(Context(), request, true).aborted);
    EXPECT_FALSE(session->exitRequested);
    EXPECT_EQ(session->processExitCode, 0);
    EXPECT_FALSE(PathExists(folder / "Update.nb3"));
    EXPECT_EQ(FileVersionText(session->enginePath), FileVersionText(kEngine));
    // The required update is logged as an error and skipped, with no restart and the old engine
    // kept.
    EXPECT_TRUE(LogHas("] Error\tThe update is required again after a restart; it is skipped. (0)\r\n"));
}

TEST_F(SelfUpdate, AddressesOfTheUpdateFiles) {
    struct Case {
        int type;
        const char* address;
        const char* expected;
    } cases[] = {
        {kServerHttp, "http://host/updates///", "http://host/updates/Update.nb3"},
        {kServerHttps, "https://host", "https://host/Update.nb3"},
        {kServerFtp, "host/dir/", "ftp://host/dir/Update.nb3"},
        {kServerFtp, "FTP://host/dir", "FTP://host/dir/Update.nb3"},
        {kServerFolder, "C:\\Updates\\\\", "C:\\Updates\\Update.nb3"},
        {kServerFolder, "\\\\server\\share", "\\\\server\\share\\Update.nb3"},
    };
    for (const Case& c : cases) {
        CServerFileLocation server;
        server.type = c.type;
        server.address = c.address;
        EXPECT_EQ(UpdateFileAddress(server, "Update.nb3"), c.expected);
    }
}

TEST_F(SelfUpdate, RestartCommandLinesKeepTheArgumentsAndEndWithTheRestartSwitch) {
    const std::string arguments = "/NOFOCUS \"C:\\My Files\\x y\" \"say \\\"hi\\\"\"";
    struct Case {
        bool engineUpdated;
        std::string expected;
    } cases[] = {
        {true, "\"/VQCPS:novabridge.exe\" \"/DATFILE:C:\\App Dir\\novabridge.dat\" " + arguments + " /VQRC"},
        {false, "\"/DATFILE:C:\\App Dir\\novabridge.dat\" " + arguments + " /VQRC"},
    };
    for (const Case& c : cases) {
        const std::string line =
            BuildRestartParameters(c.engineUpdated, "novabridge.exe", "C:\\App Dir\\novabridge.dat", arguments);
        EXPECT_EQ(line, c.expected);
        // The receiver splits it back into the same arguments.
        const std::vector<std::string> split = SplitArguments(line);
        const std::vector<std::string> original = SplitArguments(arguments);
        // The split line has the original arguments plus "/DATFILE:" and "/VQRC", and "/VQCPS:"
        // too when the engine was updated.
        ASSERT_EQ(split.size(), original.size() + (c.engineUpdated ? 3u : 2u));
        EXPECT_EQ(split.back(), "/VQRC");
        EXPECT_EQ(split[c.engineUpdated ? 1 : 0], "/DATFILE:C:\\App Dir\\novabridge.dat");
        // The original arguments sit directly before "/VQRC", in their order.
        EXPECT_TRUE(std::equal(original.begin(), original.end(), split.end() - 1 - original.size()));
    }
    // The restart switch matches regardless of case, but only as the whole word "/VQRC".
    EXPECT_TRUE(IsRestartedRun("a /vqrc"));
    EXPECT_FALSE(IsRestartedRun("a /VQR"));
}

TEST_F(SelfUpdate, ReadOnlyFolderRulesAndTheUniqueFolder) {
    EXPECT_TRUE(IsFolderWritable(folder.Path()));
    EXPECT_FALSE(IsFolderWritable(folder / "missing"));
    test::WriteWholeFile(folder / "file", "x");
    // A path that names a file, not a folder, is not a writable folder.
    EXPECT_FALSE(IsFolderWritable(folder / "file"));
    EXPECT_FALSE(IsFolderWritable(kUnwritableFolder));

    const std::string temp = folder / "temp";
    // Created beforehand so any folder made below must choose a name other than _nb_update_0.
    CreateFolderPath(temp + "\\_nb_update_0");
    const std::string engine = "C:\\App\\Update.nb3", data = "C:\\App\\novabridge.dat";
    struct Case {
        bool engineNeeded, dataNeeded;
        int engineRule, dataRule;
        bool aborted, engineMoved, dataMoved;
    } cases[] = {
        {true, true, 2, 2, false, true, true},   {true, true, 1, 2, false, false, true},
        {true, true, 2, 1, false, true, false},  {true, true, 0, 2, true, false, false},
        {true, true, 2, 0, true, false, false},  {true, false, 0, 0, true, false, false},
        {true, false, 2, 0, false, true, false},  // the data rule counts only for a data update
        {false, true, 0, 2, false, false, true}, {false, true, 1, 1, false, false, false},
        {false, true, 1, 0, true, false, false},
    };
    for (const Case& c : cases) {
        const UpdateTargets targets =
            TargetsForReadOnlyFolder({engine, data, c.engineNeeded, c.dataNeeded, c.engineRule, c.dataRule}, temp);
        const std::string where =
            ::testing::PrintToString(std::vector<int>{c.engineNeeded, c.dataNeeded, c.engineRule, c.dataRule});
        EXPECT_EQ(targets.aborted, c.aborted) << where;
        if (c.aborted) continue;
        EXPECT_EQ(targets.engineTarget != engine, c.engineMoved) << where;
        EXPECT_EQ(targets.dataTarget != data, c.dataMoved) << where;
        // Moved targets keep their names, together in one new folder.
        EXPECT_EQ(FileNamePart(targets.engineTarget), "Update.nb3");
        EXPECT_EQ(FileNamePart(targets.dataTarget), "novabridge.dat");
        if (c.engineMoved && c.dataMoved) {
            EXPECT_EQ(FolderPart(targets.engineTarget), FolderPart(targets.dataTarget));
        }
        // Either moved target is enough to check the new folder, since both share it when both
        // moved.
        const std::string moved = c.engineMoved ? targets.engineTarget : c.dataMoved ? targets.dataTarget : "";
        if (!moved.empty()) {
            EXPECT_NE(FolderPart(moved), temp + "\\_nb_update_0");
            EXPECT_TRUE(FolderExists(FolderPart(moved)));
            // The new folder exists, differs from the one already there, and passes the same test
            // a restarted engine uses before it removes such a folder.
            EXPECT_TRUE(IsUniqueUpdateFolder(FolderPart(moved), temp)) << moved;
        }
    }
    // Only such a folder, directly in the parent, is one a restarted engine removes.
    struct Named {
        std::string folder;
        bool unique;
    } named[] = {
        {temp + "\\_nb_update_0", true},        {temp + "\\_NB_UPDATE_12\\", true},
        {temp + "\\_nb_update_", false},        {temp + "\\_nb_update_1x", false},
        {temp + "\\sub\\_nb_update_0", false},  {folder / "_nb_update_0", false},
    };
    for (const Named& n : named) EXPECT_EQ(IsUniqueUpdateFolder(n.folder, temp), n.unique) << n.folder;
}

TEST_F(SelfUpdate, AReadOnlyEngineFolderPutsTheDataFileIntoTheUniqueFolder) {
    InstallOldData();
    PublishData();
    MoveEngineToUnwritableFolder();
    // With this rule the data file goes into a new folder in the system temporary folder instead
    // of the unwritable engine folder.
    request.dataFailRule = kFailRuleTemporary;
    const std::string oldData = test::ReadWholeFile(session->dataFilePath);

    EXPECT_FALSE(RunSelfUpdate(Context(), request, false).aborted);
    EXPECT_TRUE(session->exitRequested);
    // The session ends for a restart with code 11 even though the restart itself fails, and the
    // data file in place is unchanged.
    EXPECT_EQ(session->processExitCode, 11);
    EXPECT_EQ(test::ReadWholeFile(session->dataFilePath), oldData);
    const std::string log = LogText();
    EXPECT_NE(log.find("] Notice\tThe source folder is not writable following rules.\r\n"), std::string::npos);
    const std::string marker = "] Notice\tDat file updated: '";
    const size_t at = log.find(marker);
    ASSERT_NE(at, std::string::npos) << log;
    // The target path is the text between the marker and the next single quote.
    const std::string target = log.substr(at + marker.size(), log.find('\'', at + marker.size()) - at - marker.size());
    EXPECT_EQ(FileNamePart(target), "novabridge.dat");
    // The new file's folder sits directly in the system temporary folder.
    EXPECT_EQ(FolderPart(FolderPart(target)), TempFolderPath());
    EXPECT_TRUE(IsExpectedDataFile(target, request.dataInventory));
    // That folder lies outside the test folder, so it is removed here.
    DeleteFolderTree(FolderPart(target));
    // The unwritable folder holds no engine, so starting the restart must fail and be logged.
    EXPECT_NE(log.find("] Error\tFailed to start the update executable: '" + session->enginePath + "' ("),
              std::string::npos)
        << log;
}

TEST_F(SelfUpdate, AnAbortRuleShowsItsMessageAndEndsTheSessionWith5) {
    InstallOldData();
    PublishData();
    MoveEngineToUnwritableFolder();
    request.dataFailRule = kFailRuleAbort;
    const std::string oldData = test::ReadWholeFile(session->dataFilePath);
    int result = -1;
    std::vector<ShownDialog> shown;
    {
        BoxAnswerer answerer;
        result = RunSessionWithUpdate();
        shown = answerer.Shown();
    }
    // The abort rule ends the session with 5, the script's call returns false, and exactly one box
    // with the localized abort text and title was answered.
    EXPECT_EQ(result, 5);
    EXPECT_EQ(session->ScriptEngine().GetGlobalString("updated"), "false");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, session->LocalizedText("MSG_UPDATE_ABORT_NEEDED"));
    EXPECT_EQ(shown[0].caption, session->LocalizedText("MSG_UPDATE_ABORT_TITLE"));
    EXPECT_EQ(test::ReadWholeFile(session->dataFilePath), oldData);
    EXPECT_FALSE(PathExists(folder / "session\\_vq_DATUP_0"));
    EXPECT_TRUE(LogHas("] Notice\tThe update has been aborted.\r\n"));
}

// What the restarted engine's Client Script wrote to restart.txt, once that
// engine (started before the session returned) and any it started have
// ended; its session folder under tmp is gone by then.
std::string WaitForRestartedSession(const test::TestFolder& folder) {
    // On a timeout the returned text can never equal an expected restart text, so the comparison
    // fails.
    if (!test::WaitForProgramsIn(folder.Path())) return "(the restarted engine did not finish)";
    EXPECT_FALSE(PathExists(folder / "tmp\\_qb_vq2_temp_0"));
    return test::ReadWholeFile(folder / "restart.txt");
}

// One restart case: which files are published, the exit code of the first session, and the text
// the restarted Client Script must write.
struct RestartCase {
    bool engine, data;
    int sessionResult;
    const char* restartText;  // what the restarted Client Script wrote
};

class SelfUpdateRestart : public SelfUpdate, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(SelfUpdateRestart, ReplacesTheFilesAndTheNewEngineRunsRestarted) {
    const RestartCase& c = GetParam();
    InstallOldEngine();
    InstallOldData();
    if (c.engine) PublishEngine();
    if (c.data) PublishData();

    EXPECT_EQ(RunSessionWithUpdate(), c.sessionResult);
    EXPECT_EQ(session->ScriptEngine().GetGlobalString("updated"), "true");
    // The restarted script writes its data file's tag and _ClientRestarted, so "old true" means
    // the old data file ran in a restarted engine.
    EXPECT_EQ(WaitForRestartedSession(folder), c.restartText);

    EXPECT_EQ(FileVersionText(session->enginePath), FileVersionText(c.engine ? kNextEngine : kEngine));
    EXPECT_EQ(FilePrivateBuildText(session->enginePath), FilePrivateBuildText(c.engine ? kNextEngine : kEngine));
    EXPECT_FALSE(PathExists(folder / "Update.nb3"));  // the hand-over copy is deleted
    if (c.data) {
        EXPECT_TRUE(IsExpectedDataFile(session->dataFilePath, request.dataInventory));
    }
    EXPECT_FALSE(PathExists(folder / "session\\_vq_DATUP_0"));
    const std::string log = LogText();
    // The hand-over copy Update.nb3 is started only when the engine was updated.
    EXPECT_EQ(log.find("Restarting update executable: '" + (folder / "Update.nb3") + "'") != std::string::npos,
              c.engine)
        << log;
    EXPECT_EQ(log.find("Dat file updated: '" + session->dataFilePath + "'") != std::string::npos, c.data) << log;
    // The restarted session logged its own run and ended normally.
    const std::string restartedLog = test::ReadWholeFile(folder / "restart.log");
    // The restarted engine's own log, beside its data file, must show that run ending with return
    // code 0.
    EXPECT_NE(restartedLog.find("Exit update process (Return code: 0)"), std::string::npos) << restartedLog;
}

// "/DATFILE" chose another data file: the update replaces that one, and the
// restarted engine runs on it, not on the engine's namesake.
TEST_F(SelfUpdate, TheDataFileChosenOnTheCommandLineIsTheOneUpdated) {
    InstallOldEngine();
    session->dataFilePath = folder / "other.dat";
    // "/DATFILE" is put before the fixture's arguments so the session and its restart use
    // other.dat.
    session->commandLineText = "\"/DATFILE:" + session->dataFilePath + "\" " + session->commandLineText;
    // Runs after the path change, so the old data file is written as other.dat.
    InstallOldData();
    PublishEngine();
    PublishData();

    EXPECT_EQ(RunSessionWithUpdate(), 12);
    EXPECT_EQ(WaitForRestartedSession(folder), "new true");
    EXPECT_TRUE(IsExpectedDataFile(session->dataFilePath, request.dataInventory));
    // Only the chosen data file is written; no data file with the engine's name appears.
    EXPECT_FALSE(PathExists(folder / "novabridge.dat"));
    EXPECT_TRUE(LogHas("Dat file updated: '" + session->dataFilePath + "'"));
}

// Engine only, data only and both, with the exit codes 10, 11 and 12 and the restart text matching
// which data file the restarted engine runs on.
INSTANTIATE_TEST_SUITE_P(EngineDataBoth, SelfUpdateRestart,
                         ::testing::Values(RestartCase{true, false, 10, "old true"},
                                           RestartCase{false, true, 11, "new true"},
                                           RestartCase{true, true, 12, "new true"}));

}  // namespace
}  // namespace nb
