/*
 * Copies or moves the files one source spec names. Copy resets its result fields, checks the
 * source and the destination, lists the matching files and passes each plain file to CopyOneFile,
 * which either skips it or streams it through CopyContent into a staged target. CopyContent feeds
 * ReportCopied, which reports progress in 8192-byte steps, pumps waiting messages and can stop the
 * whole run. For a move, MoveFinished deletes a source only after its copy was really written.
 */
#include "sys/file_copy.h"

#include <windows.h>

#include <algorithm>

#include "core/text/strings.h"
#include "sys/file_identity.h"
#include "sys/file_spec_checks.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/message_pump.h"
#include "sys/source_files.h"
#include "sys/staged_file.h"

namespace nb {

namespace {

// Scripts see progress every 8192 bytes, and their callbacks count on that
// cadence; the file itself moves in far larger pieces, since under 8 KiB per
// read and write the calls cost more than the bytes.
constexpr DWORD kReportBlock = 8192;
// One ReadFile fills at most this much of the single buffer, and ReportCopied splits each block
// into report steps.
constexpr DWORD kTransferBlock = 1 << 20;
// What a file created with FILE_ATTRIBUTE_NORMAL carries already.
constexpr DWORD kNewFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
// Waiting messages run at least this often (milliseconds) while a file is
// copied. Asking the window system after every block costs more than the
// block itself, and a 10 ms beat keeps the status dialog and its Cancel
// button as live as the screen loop does.
constexpr DWORD kPumpInterval = 10;

bool IsHiddenOrSystem(DWORD attributes) { return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0; }

// WriteFile may write less than it was asked to, so the rest goes in further calls. A failed call,
// or one that writes nothing, returns false with part of the data already written.
bool WriteAll(HANDLE file, const char* data, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        if (!::WriteFile(file, data, size, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

void FileCopier::OnLog(const std::string&) {}

int FileCopier::Copy() {
    files.clear();
    failedFiles.clear();
    totalBytes = doneBytes = fileDoneBytes = fileSize = 0;
    stopped = false;
    lastFailure = CopyFailure::None;

    const std::string sourceFault = SourceSpecFault(source);
    if (!sourceFault.empty()) {
        OnLog(sourceFault);
        OnLog("Invalid source");
        errorItem = source;
        return kCopyInvalidSource;
    }
    // The last backslash splits the spec: "C:\src\*.txt" gives folder "C:\src\" and pattern
    // "*.txt".
    const size_t split = source.rfind('\\');
    const std::string sourceFolder = WithTrailingBackslash(source.substr(0, split));
    const std::string pattern = source.substr(split + 1);
    const bool wildcards = HasWildcards(pattern);

    const int destinationResult = CheckDestination(wildcards);
    if (destinationResult != kCopySucceeded) return destinationResult;

    if (!BuildFileList(sourceFolder, pattern)) {
        OnLog("The source file(s) doesn't exist");
        errorItem = source;
        return kCopyNoSourceFile;
    }

    OnLog(move ? "Start moving files" : "Start copying files");
    for (const FoundFile& file : files) totalBytes += file.IsFolder() ? 0 : file.size;
    bool anyFailed = false;
    for (const FoundFile& file : files) {
        if (file.IsFolder()) continue;
        OnLog(Format("Copying \"%s\"", file.path.c_str()));
        const std::string target = TargetFor(file, sourceFolder);
        // This is reset for each file so that only a file CopyContent really wrote is deleted from
        // the source of a move.
        fileWasCopied_ = false;
        bool copied = CreateFolderPath(FolderPart(target)) ? CopyOneFile(file, target) : Fail(CopyFailure::Target);
        // A skipped file (kept target, hidden file, the file itself) was not
        // moved anywhere, so its source stays.
        if (copied && move && fileWasCopied_) copied = MoveFinished(file, sourceFolder);
        OnLog(copied ? "Copy successful" : "Copy failed");
        if (!copied) {
            anyFailed = true;
            failedFiles += "," + file.path;
            if (!continueOnError) break;
        }
        // A stop ends the run even with continueOnError set, after the stopped file has been
        // logged and listed as failed.
        if (stopped) break;
    }
    // Each path was added after a comma, and the leading commas are removed here. So ",a,b"
    // becomes "a,b", and an empty list stays empty.
    const size_t firstPath = failedFiles.find_first_not_of(',');
    failedFiles.erase(0, firstPath == std::string::npos ? failedFiles.size() : firstPath);
    OnLog(move ? "End moving files" : "End copying files");
    return anyFailed ? kCopyFilesFailed : kCopySucceeded;
}

// A trailing backslash means a folder that must exist. An existing path is a file unless it is a
// folder. A missing path is a new file whose parent must exist, so "D:\out\new.txt" passes when
// "D:\out" exists. A missing path with no backslash at all fails as a missing folder.
int FileCopier::CheckDestination(bool sourceHasWildcards) {
    destinationIsFile = false;
    bool folderMissing = false;
    if (!destination.empty() && destination.back() == '\\') {
        folderMissing = !FolderExists(destination);
    } else {
        const DWORD attributes = ::GetFileAttributesA(destination.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            destinationIsFile = !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        } else {
            const size_t slash = destination.rfind('\\');
            folderMissing = slash == std::string::npos || !FolderExists(destination.substr(0, slash));
            destinationIsFile = true;
        }
    }
    if (folderMissing) {
        OnLog("The destination directory doesn't exist");
        errorItem = destination;
        return kCopyNoDestinationFolder;
    }
    const std::string fault = DestinationSpecFault(destination, sourceHasWildcards, destinationIsFile);
    if (!fault.empty()) {
        OnLog(fault);
        OnLog("Invalid destination");
        return kCopyInvalidDestination;
    }
    return kCopySucceeded;
}

// The list may hold folders, and it counts as found only when it has at least one plain file. A
// pattern that matches only folders therefore gives kCopyNoSourceFile.
bool FileCopier::BuildFileList(const std::string& sourceFolder, const std::string& pattern) {
    files = ListSourceFiles(source, sourceFolder, pattern, recurse, false, cancelFlag);
    for (const FoundFile& file : files)
        if (!file.IsFolder()) return true;
    return false;
}

// Keeps each file's path below the source folder: folder "C:\src\", file "C:\src\sub\a.txt" and
// destination "D:\out" give "D:\out\sub\a.txt".
std::string FileCopier::TargetFor(const FoundFile& file, const std::string& sourceFolder) const {
    if (destinationIsFile) return destination;
    std::string relative = file.path;
    if (StartsWithNoCase(relative, sourceFolder)) relative = relative.substr(sourceFolder.size());
    // Leading backslashes are removed. When only backslashes remain, npos is clamped to the size
    // and relative becomes empty.
    relative = relative.substr(std::min(relative.size(), relative.find_first_not_of('\\')));
    return WithTrailingBackslash(destination) + relative;
}

bool FileCopier::Fail(CopyFailure why) {
    lastFailure = why;
    return false;
}

// A skipped file's bytes leave the total so that progress can still reach it. The min keeps the
// unsigned total from wrapping below zero.
void FileCopier::Skip(const FoundFile& file) { totalBytes -= std::min(totalBytes, file.size); }

bool FileCopier::CopyOneFile(const FoundFile& file, const std::string& target) {
    // Attributes are read again rather than taken from the listing, so a file that is gone since
    // the search fails as a Source failure.
    const DWORD attributes = ::GetFileAttributesA(file.path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Fail(CopyFailure::Source);
    if (!includeHidden && IsHiddenOrSystem(attributes)) {
        Skip(file);
        return true;
    }
    const DWORD targetAttributes = ::GetFileAttributesA(target.c_str());
    if (targetAttributes != INVALID_FILE_ATTRIBUTES) {
        // Copying a file onto itself has nothing to do, whatever its name looks
        // like; going on would truncate it, and a move would then delete it.
        if (!overwrite || (checkSameFile && IsSameFile(file.path, target))) {
            Skip(file);
            return true;
        }
        // Even with overwrite set, a folder at the target path fails as a Target failure.
        if (targetAttributes & FILE_ATTRIBUTE_DIRECTORY) return Fail(CopyFailure::Target);
    }
    return CopyContent(file.path, target, attributes, targetAttributes == INVALID_FILE_ATTRIBUTES);
}

bool FileCopier::CopyContent(const std::string& sourcePath, const std::string& target, DWORD sourceAttributes,
                             bool targetAbsent) {
    unique_hfile input(::CreateFileA(sourcePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!input) return Fail(CopyFailure::Source);
    FILETIME created, accessed, written;
    if (!::GetFileTime(input.get(), &created, &accessed, &written)) return Fail(CopyFailure::Source);
    LARGE_INTEGER size;
    // A size that cannot be read starts at zero, and ReportCopied raises fileSize as bytes arrive.
    fileSize = ::GetFileSizeEx(input.get(), &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
    fileDoneBytes = 0;

    StagedFile output;
    if (!output.Create(target, targetAbsent)) return Fail(CopyFailure::Target);
    if (!buffer_) buffer_.reset(new char[kTransferBlock]);
    std::uint64_t copied = 0;  // of this file; fileDoneBytes trails it until reported
    lastPump_ = ::GetTickCount();
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(input.get(), buffer_.get(), kTransferBlock, &read, nullptr)) return Fail(CopyFailure::Source);
        if (read > 0 && !WriteAll(output.Handle(), buffer_.get(), read)) return Fail(CopyFailure::Target);
        copied += read;
        // The final zero-byte read is reported too, with atEnd set, so the last short step is
        // flushed. Any return before Commit leaves the staged output uncommitted.
        if (!ReportCopied(sourcePath, target, copied, read == 0)) {
            stopped = true;
            return Fail(CopyFailure::Cancelled);
        }
        if (read == 0) break;
    }
    ::SetFileTime(output.Handle(), &created, &accessed, &written);
    input.reset();
    // Only a failed Commit is a Replace failure, which FileInstaller maps to
    // kInstallTargetNotReplaceable.
    if (!output.Commit()) return Fail(CopyFailure::Replace);
    if (sourceAttributes != kNewFileAttributes) ::SetFileAttributesA(target.c_str(), sourceAttributes);
    fileWasCopied_ = true;
    return true;
}

// Steps until fewer than 8192 bytes are left unreported, or until none are left when atEnd is set.
// A 20000-byte file read in one block reports 8192 and 16384, then 20000 after the empty read. An
// empty file reports nothing, not even OnSource.
bool FileCopier::ReportCopied(const std::string& sourcePath, const std::string& target, std::uint64_t copied,
                                   bool atEnd) {
    while (copied > fileDoneBytes && (copied - fileDoneBytes >= kReportBlock || atEnd)) {
        const std::uint64_t step = std::min<std::uint64_t>(kReportBlock, copied - fileDoneBytes);
        fileDoneBytes += step;
        doneBytes += step;
        // Sizes can change while we copy; the totals never fall behind what was done.
        if (doneBytes > totalBytes) totalBytes = doneBytes;
        if (fileDoneBytes > fileSize) fileSize = fileDoneBytes;
        if (progress) {
            // The first report of a file names it.
            if (fileDoneBytes == step) progress->OnSource(sourcePath, target);
            ProgressReport report;
            report.done = doneBytes;
            report.total = totalBytes;
            report.itemDone = fileDoneBytes;
            report.itemTotal = fileSize;
            if (!progress->OnProgress(report) || progress->Cancelled()) return false;
        }
        // Unsigned subtraction keeps the 10 ms interval correct when the tick count wraps around.
        if (::GetTickCount() - lastPump_ >= kPumpInterval) {
            PumpWaitingMessages();
            lastPump_ = ::GetTickCount();
        }
        // The cancel flag is read only between report steps, so a stop waits until the current
        // block has been written.
        if (cancelFlag && *cancelFlag) return false;
    }
    return true;
}

// Attributes are set to normal first so that a read-only source can be deleted. Afterwards the
// file's own folder is removed unless it is the source folder. RemoveDirectoryA removes only an
// empty folder, and its failure is ignored.
bool FileCopier::MoveFinished(const FoundFile& file, const std::string& sourceFolder) {
    if (!::SetFileAttributesA(file.path.c_str(), FILE_ATTRIBUTE_NORMAL)) {
        OnLog("Failed to set source file attribute to normal durign move");
        return Fail(CopyFailure::Move);
    }
    if (!::DeleteFileA(file.path.c_str())) {
        OnLog("Failed to delete file after copy");
        return Fail(CopyFailure::Move);
    }
    const std::string folder = FolderPart(file.path);
    if (!EqualsNoCase(WithTrailingBackslash(folder), sourceFolder)) ::RemoveDirectoryA(folder.c_str());
    return true;
}

}  // namespace nb
