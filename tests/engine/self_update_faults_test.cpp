// The self-update of the real engine when things go wrong on the way: the
// server drops the connection half-way or sends the wrong file, the disk fills
// up, or the process ends between staging a file and renaming it. Each time
// the old engine and data file must go on working, nothing staged may be left
// behind once the next run is over, and the log must say what happened.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "core/datafile/crc_inventory.h"
#include "core/datafile/data_file_writer.h"
#include "core/text/strings.h"
#include "self_update_fixture.h"
#include "session/update_steps.h"
#include "sys/file_queries.h"
#include "sys/file_search.h"
#include "sys/file_system.h"
#include "sys/process_list.h"
#include "sys/version_info.h"

namespace nb {
namespace {

// The files an update stages beside the engine and the data file, and the
// session folders of the tests' runs ("/T:<folder>\tmp").
const char* const kStagedNames[] = {"Update.nb3", "Update.nb3.download", "novabridge.exe.nbnew",
                                    "novabridge.dat.download"};

std::string Leftovers(const test::TestFolder& folder) {
    std::string found;
    for (const char* name : kStagedNames)
        if (PathExists(folder / name)) found += std::string(name) + " ";
    FileSearch search;
    search.Search(folder.Path(), "nbd*.tmp", false, false);
    search.SearchFolders(folder / "tmp", "_qb_vq2_temp_*", false);
    for (const FoundFile& entry : search.entries) found += entry.name + " ";
    return found;
}

std::string RunArguments(const test::TestFolder& sessionParent) {
    return "/NOFOCUS \"/T:" + (sessionParent / "tmp") + "\"";
}

// A data file the server publishes: the project tagged "new" and a stored
// entry of random bytes, so its middle lies in data a flipped byte spoils
// and its size is more than the small disk keeps free.
bool WritePublishedDataFile(const std::string& path, const std::string& address) {
    std::vector<std::uint8_t> noise(2 * 1024 * 1024);
    std::mt19937 random(17);
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random());
    DataFileWriter writer;
    return writer.Add("_VQProj.dat", WriteProjectFile(test::SelfUpdateProject("new", address)),
                      EEntryCompression::kDeflated) &&
           writer.Add("_VQProjDT.dat", WriteProjectDTFile(0), EEntryCompression::kStored) &&
           writer.Add("noise.bin", noise, EEntryCompression::kStored) && writer.FinishToFile(path);
}

// The release the loopback server offers in "<root>\<served>": the running
// engine's own version unless `engineProgram` names the published one, and
// the data file `dataFile` when one is named.
class PublishedRelease {
public:
    explicit PublishedRelease(std::string served) : served_(std::move(served)) {
        ::CreateDirectoryA(test::Servers().RootPath(served_).c_str(), nullptr);
        record_.currentExeVersion = FileVersionText(NB_ENGINE_EXE);
        record_.buildSignature = FilePrivateBuildText(NB_ENGINE_EXE);
    }
    std::string Address(const std::string& prefix = "") const { return "http://127.0.0.1/" + prefix + served_; }

    void Engine(const std::string& program, const std::string& servedBytes) {
        record_.currentExeVersion = FileVersionText(program);
        record_.buildSignature = FilePrivateBuildText(program);
        test::Servers().WriteRootFile(served_ + "/Update.nb3", servedBytes);
    }
    void Data(const std::string& dataFile, const std::string& servedBytes) {
        ASSERT_TRUE(BuildCrcInventory(dataFile, record_.datFileInventory));
        test::Servers().WriteRootFile(served_ + "/Update.nb2", servedBytes);
    }
    // Nothing newer than the running engine and its data file.
    void Nothing() {
        record_ = ServerFileData();
        record_.currentExeVersion = FileVersionText(NB_ENGINE_EXE);
        record_.buildSignature = FilePrivateBuildText(NB_ENGINE_EXE);
    }
    void Publish() const {
        test::Servers().WriteRootFile(served_ + "/Update.nb1", test::EncodedServerFile(record_));
    }

private:
    std::string served_;
    ServerFileData record_;
};

EntryCrcInventory InventoryOf(const std::string& dataFile) {
    EntryCrcInventory inventory;
    EXPECT_TRUE(BuildCrcInventory(dataFile, inventory));
    return inventory;
}

// What the old engine and data file must still be after a failed update.
void ExpectOldFilesInPlace(const test::TestFolder& folder, const std::string& engineProgram,
                           const EntryCrcInventory& oldData) {
    EXPECT_EQ(FileVersionText(folder / "novabridge.exe"), FileVersionText(engineProgram));
    EXPECT_EQ(FilePrivateBuildText(folder / "novabridge.exe"), FilePrivateBuildText(engineProgram));
    EXPECT_TRUE(CrcInventoriesMatch(InventoryOf(folder / "novabridge.dat"), oldData));
}

// ---- Faults the running session meets and survives ------------------------

enum class Served { Whole, CutHalfWay, WrongFileOfTheRightSize };

struct SessionFault {
    const char* name;
    bool engine, data;  // what the release publishes
    Served served;
    bool smallDisk;  // the engine and its data file lie on a nearly full disk
    const char* logged;
};

class SelfUpdateFaults : public ::testing::TestWithParam<SessionFault> {};

// Fills the disk of `folder` until `keepFree` bytes are left.
void FillDisk(const std::string& folder, ULONGLONG keepFree) {
    ULARGE_INTEGER freeBytes{};
    ASSERT_TRUE(::GetDiskFreeSpaceExA(folder.c_str(), &freeBytes, nullptr, nullptr));
    ASSERT_GT(freeBytes.QuadPart, keepFree);
    std::string filler(static_cast<size_t>(freeBytes.QuadPart - keepFree), 'f');
    test::WriteWholeFile(folder + "\\filler.bin", filler);
    std::uint64_t written = 0;
    ASSERT_TRUE(ReadFileSize(folder + "\\filler.bin", written));
    ASSERT_EQ(written, filler.size());
}

TEST_P(SelfUpdateFaults, TheOldEngineAndDataFileRunOnAndNothingStagedStays) {
    NB_REQUIRE_SERVERS();
    const SessionFault& c = GetParam();
    const std::string smallDisk = NB_SMALL_DISK_FOLDER;
    if (c.smallDisk && !FileExists(smallDisk + "\\.small-disk"))
        GTEST_SKIP() << "no small disk of its own is mounted on " << smallDisk << " (it needs root)";

    PublishedRelease release(std::string("self-update-fault-") + c.name);
    const std::string address = release.Address(c.served == Served::CutHalfWay ? "cut/" : "");
    test::TestFolder sessionParent;
    test::TestFolder folder(c.smallDisk ? smallDisk : std::string());
    ASSERT_TRUE(FolderExists(folder.Path()));
    ASSERT_TRUE(test::WriteEngineDataFile(folder, test::SelfUpdateProject("old", address)));
    const EntryCrcInventory oldData = InventoryOf(folder / "novabridge.dat");

    if (c.engine) {
        std::string bytes = test::ReadWholeFile(NB_NEXT_ENGINE_EXE);
        // Another program of the same size: the running engine, cut or padded.
        if (c.served == Served::WrongFileOfTheRightSize) {
            const size_t size = bytes.size();
            bytes = test::ReadWholeFile(NB_ENGINE_EXE);
            bytes.resize(size, '\0');
        }
        release.Engine(NB_NEXT_ENGINE_EXE, bytes);
    }
    if (c.data) {
        test::TestFolder published;
        ASSERT_TRUE(WritePublishedDataFile(published / "novabridge.dat", address));
        std::string bytes = test::ReadWholeFile(published / "novabridge.dat");
        if (c.served == Served::WrongFileOfTheRightSize) bytes[bytes.size() / 2] ^= 0x5A;
        release.Data(published / "novabridge.dat", bytes);
    }
    release.Publish();
    ::CopyFileA(NB_ENGINE_EXE, (folder / "novabridge.exe").c_str(), FALSE);
    if (c.smallDisk) FillDisk(folder.Path(), 1024 * 1024);

    const WatchResult run = test::RunPlacedEngineIn(folder, RunArguments(sessionParent));
    ASSERT_TRUE(run.started) << run.error;
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.dialogs.empty());
    ::DeleteFileA((folder / "filler.bin").c_str());

    // The same session went on with the old files: its Client Script ran.
    EXPECT_EQ(test::ReadWholeFile(folder / "run_false.txt"), "old true");
    ExpectOldFilesInPlace(folder, NB_ENGINE_EXE, oldData);
    EXPECT_EQ(Leftovers(folder) + Leftovers(sessionParent), "");
    const std::string log = test::ReadWholeFile(folder / "update.log");
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_NE(log.find("Exit update process (Return code: 0)"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SelfUpdateFaults,
    ::testing::Values(
        SessionFault{"engine_cut", true, false, Served::CutHalfWay, false, "The engine update could not be downloaded"},
        SessionFault{"data_cut", false, true, Served::CutHalfWay, false,
                     "The data file update could not be downloaded"},
        SessionFault{"engine_wrong_file", true, false, Served::WrongFileOfTheRightSize, false,
                     "The downloaded update does not match the server file"},
        SessionFault{"data_wrong_file", false, true, Served::WrongFileOfTheRightSize, false,
                     "The downloaded update does not match the server file"},
        SessionFault{"engine_disk_full", true, false, Served::Whole, true,
                     "The engine update could not be downloaded"},
        SessionFault{"data_disk_full", false, true, Served::Whole, true,
                     "The data file update could not be copied beside"}),
    [](const ::testing::TestParamInfo<SessionFault>& info) { return info.param.name; });

// ---- The process ends between staging a file and renaming it --------------

struct EndedAtStep {
    const char* name;
    const char* step;
    const char* runningEngine;    // the engine that starts the update
    const char* publishedEngine;  // none: only the data file is published
    unsigned long firstExitCode;  // what the first process returns
    const char* stagedFile;       // what the step leaves beside the engine
};

class SelfUpdateFaultsEndedAtStep : public ::testing::TestWithParam<EndedAtStep> {};

// Sets an environment variable of this process, which the engines it starts
// inherit, for as long as the object lives.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) { ::SetEnvironmentVariableA(name, value); }
    ~ScopedEnvironment() { ::SetEnvironmentVariableA(name_, nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
};

bool ProgramRunning(const std::string& path) {
    std::map<DWORD, std::string> processes;
    ListProcesses(processes);
    for (const auto& process : processes)
        if (EqualsNoCase(process.second, path)) return true;
    return false;
}

// The hand-over runs on after the first engine ended: waits until it has
// staged its copy and ended there.
bool WaitForHandOverToEnd(const test::TestFolder& folder) {
    for (int i = 0; i < 300; ++i) {
        if (FileExists(folder / "novabridge.exe.nbnew") && !ProgramRunning(folder / "Update.nb3")) return true;
        ::Sleep(100);
    }
    return false;
}

TEST_P(SelfUpdateFaultsEndedAtStep, TheNextRunStartsOnTheOldFilesAndRemovesWhatWasStaged) {
    NB_REQUIRE_SERVERS();
    const EndedAtStep& c = GetParam();
    PublishedRelease release(std::string("self-update-ended-") + c.name);
    test::TestFolder folder;
    ASSERT_TRUE(test::WriteEngineDataFile(folder, test::SelfUpdateProject("old", release.Address())));
    const EntryCrcInventory oldData = InventoryOf(folder / "novabridge.dat");
    if (c.publishedEngine) {
        release.Engine(c.publishedEngine, test::ReadWholeFile(c.publishedEngine));
    } else {
        test::TestFolder published;
        ASSERT_TRUE(WritePublishedDataFile(published / "novabridge.dat", release.Address()));
        release.Data(published / "novabridge.dat", test::ReadWholeFile(published / "novabridge.dat"));
    }
    release.Publish();

    {
        ScopedEnvironment endAt("NB_TEST_END_AT", c.step);
        const WatchResult first = test::RunEngineIn(folder, RunArguments(folder), {}, c.runningEngine);
        ASSERT_TRUE(first.started) << first.error;
        ASSERT_FALSE(first.timedOut);
        EXPECT_EQ(first.exitCode, c.firstExitCode);
        if (c.step == std::string(kStepEngineCopyStaged)) {
            ASSERT_TRUE(WaitForHandOverToEnd(folder));
        }
    }
    ASSERT_TRUE(FileExists(folder / c.stagedFile)) << "the process did not end at " << c.step;
    ExpectOldFilesInPlace(folder, c.runningEngine, oldData);

    // The next run: the server offers nothing new by then.
    release.Nothing();
    release.Publish();
    const WatchResult next = test::RunPlacedEngineIn(folder, RunArguments(folder));
    ASSERT_TRUE(next.started) << next.error;
    ASSERT_FALSE(next.timedOut);
    EXPECT_EQ(next.exitCode, 0u);
    EXPECT_TRUE(next.dialogs.empty());
    EXPECT_EQ(test::ReadWholeFile(folder / "run_false.txt"), "old true");
    ExpectOldFilesInPlace(folder, c.runningEngine, oldData);
    EXPECT_EQ(Leftovers(folder), "");
    const std::string log = test::ReadWholeFile(folder / "update.log");
    EXPECT_NE(log.find("Removed what an interrupted update left behind: '" + (folder / c.stagedFile) + "'"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Exit update process (Return code: 0)"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SelfUpdateFaultsEndedAtStep,
    ::testing::Values(EndedAtStep{"engine_download", kStepEngineDownloadChecked, NB_FAULT_ENGINE_EXE,
                                  NB_NEXT_ENGINE_EXE, 99, "Update.nb3.download"},
                      EndedAtStep{"data_file", kStepDataFileStaged, NB_FAULT_ENGINE_EXE, nullptr, 99,
                                  "novabridge.dat.download"},
                      EndedAtStep{"hand_over", kStepEngineCopyStaged, NB_ENGINE_EXE, NB_NEXT_FAULT_ENGINE_EXE, 10,
                                  "novabridge.exe.nbnew"}),
    [](const ::testing::TestParamInfo<EndedAtStep>& info) { return info.param.name; });

}  // namespace
}  // namespace nb
