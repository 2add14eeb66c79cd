#pragma once
// The files (and folders) of a folder that match a pattern, optionally with
// every subfolder. Folders that are links (junctions, symbolic links) are
// listed but never entered, so a search cannot leave the tree it was given or
// loop through a link that points back up.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nb {

struct FoundFile {
    std::string path;  // full path
    std::string name;
    DWORD attributes = 0;
    std::uint64_t size = 0;
    FILETIME creationTime = {};
    FILETIME accessTime = {};
    FILETIME writeTime = {};

    bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    bool IsLink() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
};

// The entry of one existing path; false when its attributes cannot be read.
bool ReadFileInfo(const std::string& path, FoundFile& info);

class FileSearch {
public:
    virtual ~FileSearch() = default;

    // Adds to `entries` the files of `folder` matching `pattern`; with recurse,
    // the files of every subfolder come first, and with includeFolders every
    // subfolder is listed too (before its contents). Stops when *cancelFlag
    // becomes non-zero or a hook answers false. Returns the number of entries.
    size_t Search(const std::string& folder, const std::string& pattern, bool recurse, bool includeFolders,
                  const long* cancelFlag = nullptr);
    // Adds the subfolders of `folder` whose names match `pattern`, with recurse
    // also those further down.
    size_t SearchFolders(const std::string& folder, const std::string& pattern, bool recurse,
                         const long* cancelFlag = nullptr);

    bool Stopped() const { return stopped_; }
    void Clear() {
        entries.clear();
        stopped_ = false;
    }

    std::vector<FoundFile> entries;

protected:
    // Called with each folder (ending in "\") before it is listed.
    virtual bool OnSearchFolder(const std::string& folder);
    // Called with each entry right after it was added.
    virtual bool OnEntryFound(const FoundFile& entry);

private:
    bool ShouldStop(const long* cancelFlag);
    void SearchIn(const std::string& folder, const std::string& pattern, bool recurse, bool includeFolders,
                  const long* cancelFlag);
    void SearchFoldersIn(const std::string& folder, const std::string& pattern, bool recurse,
                         const long* cancelFlag);

    bool stopped_ = false;
};

// The folder with exactly one trailing backslash.
std::string WithTrailingBackslash(const std::string& folder);
bool HasWildcards(const std::string& text);

}  // namespace nb
