#pragma once
// Installs one file over an existing one: an overwrite rule decides by
// versions and dates, the replaced file can be kept as a ".bak" copy, a file
// the system protects is never replaced, and a shared library's reference
// count can be raised.
#include <windows.h>

#include <cstdint>
#include <string>

#include "core/progress/progress_observer.h"

namespace nb {

enum InstallResult {
    kInstallLeftAlone = -1,  // the overwrite rule or the system's protection kept the target
    kInstallSucceeded = 0,
    kInstallSourceMissing = 1,
    kInstallNoTargetFolder = 2,
    kInstallSourceHasNoFolder = 3,
    kInstallTargetNotReplaceable = 4,
    kInstallCopyFailed = 5,
    kInstallBackupFailed = 6,
    kInstallSameFile = 7,
};

enum OverwriteMode {
    kReplaceUnlessTargetNewer = 0,
    kReplaceIfSourceNewer = 1,
    kAlwaysReplace = 2,
    kNeverReplace = 3,
    kAskUser = 4,
    kAskUserIfTargetNewer = 5,
    kAskOwner = 6,
};

enum class VersionOrder { SourceNewer, TargetNewer, Undecided };

// Product versions first, then file versions, then last-write times.
VersionOrder CompareForInstall(const std::string& source, const std::string& target);

// The value name under SharedDLLs is the target path; see Install.
extern const char kSharedDllsKey[];

class FileInstaller {
public:
    virtual ~FileInstaller() = default;

    int Install();  // see InstallResult

    std::string source;
    std::string destination;  // the full target path
    int overwriteMode = kReplaceUnlessTargetNewer;
    bool makeBackup = false;
    bool addSharedDllReference = false;
    std::string promptCaption = "Notice";
    std::string promptQuestion = "Do you want to overwrite the following file?";
    std::string promptExists =
        "The application would like to install a file, however a file with the same name already exists on your "
        "system.";
    std::string promptNewer =
        "The application would like to install a file, however a NEWER file with the same name already exists on "
        "your system.";

    HWND owner = nullptr;  // of the question box
    // Told the copy's progress as FileCopier tells it; a false answer stops.
    ProgressObserver* progress = nullptr;

    std::string backupPath;  // the backup made by the last Install, if any
    bool stopped = false;    // the progress observer stopped it

protected:
    // Mode 6 (and the second step of mode 5): non-zero replaces.
    virtual int OnOverwritePrompt(const std::string& targetPath, const std::string& sourcePath);
    // Modes 4 and 5: a Yes/No question; true for Yes.
    virtual bool AskUser(const std::string& text);

private:
    bool ShouldReplace();
    bool MakeBackup();
    int CopyOver();
    void AddSharedDllReference();
};

}  // namespace nb
