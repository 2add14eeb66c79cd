/*
 * Deletes the files a source spec lists, then the listed folders. Delete checks the spec and runs
 * every plain file through DeleteOneFile. Afterwards it walks the folder entries through
 * RemoveFolderUpTo, unless a stop came. Before each entry, ShouldStop and Report consult the
 * cancel flag and the observer, either of which can end the run, and stopped stays set once it is
 * set.
 */
#include "sys/file_delete.h"

#include <windows.h>

#include "core/text/strings.h"
#include "sys/file_spec_checks.h"
#include "sys/message_pump.h"
#include "sys/source_files.h"

namespace nb {

void FileDeleter::OnLog(const std::string&) {}


bool FileDeleter::ShouldStop() {
    if ((cancelFlag && *cancelFlag) || (progress && progress->Cancelled())) stopped = true;
    return stopped;
}

bool FileDeleter::Report(const std::string& path) {
    if (!progress) return true;
    progress->OnSource(path, std::string());
    ProgressReport report;
    // Folders and skipped hidden files are counted too. The total is every listed entry, and done
    // counts the entry about to go, so the first report says 1 of fileCount.
    report.done = deletedCount + 1;
    report.total = fileCount;
    return progress->OnProgress(report);
}

int FileDeleter::Delete(bool pump) {
    pumpMessages = pump;
    files.clear();
    failedFiles.clear();
    fileCount = deletedCount = 0;
    stopped = false;
    OnLog("Start deleting files");

    const std::string fault = SourceSpecFault(source);
    if (!fault.empty()) {
        OnLog(fault);
        OnLog("Invalid source");
        errorItem = source;
        OnLog("End deleting files");
        return kDeleteInvalidSource;
    }
    const size_t split = source.rfind('\\');
    const std::string topFolder = WithTrailingBackslash(source.substr(0, split));
    const std::string pattern = source.substr(split + 1);
    files = ListSourceFiles(source, topFolder, pattern, recurse, true, cancelFlag);
    fileCount = static_cast<std::uint32_t>(files.size());

    bool anyFailed = false;
    for (const FoundFile& file : files) {
        if (file.IsFolder()) continue;
        if (ShouldStop() || !Report(file.path)) {
            stopped = true;
            break;
        }
        ++deletedCount;
        if (pumpMessages) PumpWaitingMessages();
        // A hidden or system file is counted as done but left in place, with no log line and no
        // failure.
        if (!includeHidden && (file.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) continue;
        const bool deleted = DeleteOneFile(file, topFolder);
        OnLog(deleted ? "Delete successful" : "Delete failed");
        if (!deleted) {
            anyFailed = true;
            // Paths are joined with commas, with no leading comma.
            failedFiles += (failedFiles.empty() ? "" : ",") + file.path;
            if (!continueOnError) break;
        }
    }
    for (const FoundFile& file : files) {
        // After a stop no folder is touched. After a failure without continueOnError, the folders
        // are still tried.
        if (!file.IsFolder() || stopped) continue;
        if (ShouldStop() || !Report(file.path)) {
            stopped = true;
            break;
        }
        ++deletedCount;
        // A link to a folder goes like an empty folder: the link itself, never
        // what it points at (the search did not enter it either).
        RemoveFolderUpTo(file.path, topFolder);
    }
    if (anyFailed) OnLog("Failed to delete one or more files");
    OnLog("End deleting files");
    return anyFailed ? kDeleteFilesFailed : kDeleteSucceeded;
}

bool FileDeleter::DeleteOneFile(const FoundFile& file, const std::string& topFolder) {
    ::SetFileAttributesA(file.path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!::DeleteFileA(file.path.c_str())) return false;
    if (removeEmptyFolders) {
        const std::string folder = FolderPart(file.path);
        if (!EqualsNoCase(WithTrailingBackslash(folder), topFolder)) ::RemoveDirectoryA(folder.c_str());
    }
    return true;
}

// Removes the folder and then each parent. It stops at the first folder that cannot be removed
// (one that is not empty), at topFolder itself, or once the path leaves topFolder. With top
// "C:\t\" and "C:\t\a\b\", it tries "C:\t\a\b", then "C:\t\a", and stops at "C:\t".
void FileDeleter::RemoveFolderUpTo(std::string folder, const std::string& topFolder) {
    folder = TrimRightChars(folder, "\\");
    while (!folder.empty() && !EqualsNoCase(WithTrailingBackslash(folder), topFolder) &&
           StartsWithNoCase(folder, topFolder)) {
        if (!::RemoveDirectoryA(folder.c_str())) return;
        folder = FolderPart(folder);
    }
}

}  // namespace nb
