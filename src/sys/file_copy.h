#pragma once
// Copies or moves one source (a file, or a pattern with "*"/"?" in its last
// component, optionally with every subfolder) to a destination folder or file.
// Each file is written under a temporary name beside its target and put in
// place only when it is complete, so a failed or cancelled copy never costs the
// file it was meant to replace.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/progress/progress_observer.h"
#include "sys/file_search.h"

namespace nb {

enum CopyResult {
    kCopySucceeded = 0,
    kCopyInvalidSource = 1,
    kCopyInvalidDestination = 2,
    kCopyNoSourceFile = 3,
    kCopyNoDestinationFolder = 4,
    kCopyFilesFailed = 5,
};

// Why the last file failed, for callers that tell a copy failure from a
// target that could not be replaced.
enum class CopyFailure { None, Source, Target, Replace, Cancelled, Move };

class FileCopier {
public:
    virtual ~FileCopier() = default;

    // One call per object: validates, lists the files, copies them. See CopyResult.
    int Copy();

    std::string source;
    std::string destination;
    bool recurse = false;
    bool overwrite = false;
    bool move = false;
    bool continueOnError = false;
    bool includeHidden = true;
    const long* cancelFlag = nullptr;  // non-zero stops the work
    // Told each file's source and target, then its copied bytes after every
    // 8192 of them and after its shorter rest: done and total of all files,
    // item done and total of this one. A false answer stops the copy.
    ProgressObserver* progress = nullptr;
    // Clear only when the caller has already told the source from an existing
    // target by file identity (the check opens both files).
    bool checkSameFile = true;

    std::string failedFiles;  // comma-separated source paths
    std::string errorItem;    // the source or destination behind results 1, 3 and 4
    std::vector<FoundFile> files;
    bool destinationIsFile = false;
    std::uint64_t totalBytes = 0;
    std::uint64_t doneBytes = 0;
    std::uint64_t fileDoneBytes = 0;
    std::uint64_t fileSize = 0;
    CopyFailure lastFailure = CopyFailure::None;
    bool stopped = false;  // the progress observer or the cancel flag stopped it

protected:
    virtual void OnLog(const std::string& text);

private:
    int CheckDestination(bool sourceHasWildcards);
    bool BuildFileList(const std::string& sourceFolder, const std::string& pattern);
    std::string TargetFor(const FoundFile& file, const std::string& sourceFolder) const;
    bool CopyOneFile(const FoundFile& file, const std::string& target);
    // With targetAbsent the new file is made in place (see StagedFile).
    bool CopyContent(const std::string& sourcePath, const std::string& target, DWORD sourceAttributes,
                     bool targetAbsent);
    // Reports the copied bytes of the current file in steps of 8192 (the
    // short rest too when the file has ended); false when told to stop.
    bool ReportCopied(const std::string& sourcePath, const std::string& target, std::uint64_t copied, bool atEnd);
    bool MoveFinished(const FoundFile& file, const std::string& sourceFolder);
    bool Fail(CopyFailure why);
    void Skip(const FoundFile& file);

    bool fileWasCopied_ = false;
    std::unique_ptr<char[]> buffer_;  // made on the first file, kept for the rest
    DWORD lastPump_ = 0;
};

}  // namespace nb
