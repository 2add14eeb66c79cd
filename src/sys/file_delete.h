#pragma once
// Deletes one file or the files of a pattern (optionally in every subfolder),
// then the folders the pattern's search listed, as far as they are empty.
// Links inside the tree are removed as links; what they point at is kept.
#include <cstdint>
#include <string>
#include <vector>

#include "core/progress/progress_observer.h"
#include "sys/file_search.h"

namespace nb {

enum DeleteResult {
    kDeleteSucceeded = 0,
    kDeleteInvalidSource = 1,
    kDeleteFilesFailed = 2,
};

class FileDeleter {
public:
    virtual ~FileDeleter() = default;

    // See DeleteResult. With pumpMessages the window messages run after each file.
    int Delete(bool pumpMessages);

    std::string source;
    bool recurse = false;
    bool continueOnError = false;
    bool includeHidden = true;
    bool removeEmptyFolders = true;
    const long* cancelFlag = nullptr;
    // Told each entry's path before it goes, then the count with it of all
    // entries (done and total); a false answer stops.
    ProgressObserver* progress = nullptr;

    std::string failedFiles;
    std::string errorItem;
    std::vector<FoundFile> files;
    bool pumpMessages = false;
    std::uint32_t fileCount = 0;
    std::uint32_t deletedCount = 0;
    bool stopped = false;  // the progress observer or the cancel flag stopped it

protected:
    virtual void OnLog(const std::string& text);

private:
    bool DeleteOneFile(const FoundFile& file, const std::string& topFolder);
    void RemoveFolderUpTo(std::string folder, const std::string& topFolder);
    bool ShouldStop();
    // The report before `path` goes; false when told to stop.
    bool Report(const std::string& path);
};

}  // namespace nb
