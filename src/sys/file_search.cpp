/*
 * Lists directory entries into FileSearch::entries through FindFirstFileA and FindNextFileA, and
 * calls the virtual hooks OnSearchFolder and OnEntryFound so that a subclass can watch or stop the
 * walk. Search and SearchFolders give the start folder exactly one trailing backslash and pass it
 * to the recursive SearchIn and SearchFoldersIn, which build each child path by appending to that
 * folder. Every level of recursion shares the stopped_ flag. A hook that answers false sets it,
 * and so does a non-zero cancel flag seen in ShouldStop. Once set, each loop ends at its next test
 * and each pending call returns, until Clear resets it.
 */
#include "sys/file_search.h"

#include "core/text/strings.h"
#include "sys/handle.h"

namespace nb {

namespace {

// Joins the two 32-bit halves of the find data: high 1 and low 5 give 4294967296 + 5 = 4294967301.
std::uint64_t EntrySize(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

FoundFile MakeInfo(const std::string& folder, const WIN32_FIND_DATAA& data) {
    FoundFile info;
    info.name = data.cFileName;
    // The folder already ends in a backslash, so the name is appended directly.
    info.path = folder + info.name;
    info.attributes = data.dwFileAttributes;
    info.size = EntrySize(data.nFileSizeHigh, data.nFileSizeLow);
    info.creationTime = data.ftCreationTime;
    info.accessTime = data.ftLastAccessTime;
    info.writeTime = data.ftLastWriteTime;
    return info;
}

// FindFirstFileA lists the folder itself as "." and its parent as "..", so descending into them
// would walk back up the tree.
bool IsDotEntry(const char* name) { return std::string(name) == "." || std::string(name) == ".."; }

}  // namespace

// All trailing backslashes are stripped and one is added, so "C:\a\\" and "C:\a" both become
// "C:\a\".
std::string WithTrailingBackslash(const std::string& folder) { return TrimRightChars(folder, "\\") + "\\"; }

bool HasWildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

bool ReadFileInfo(const std::string& path, FoundFile& info) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    info.path = path;
    info.name = FileNamePart(path);
    info.attributes = data.dwFileAttributes;
    info.size = EntrySize(data.nFileSizeHigh, data.nFileSizeLow);
    info.creationTime = data.ftCreationTime;
    info.accessTime = data.ftLastAccessTime;
    info.writeTime = data.ftLastWriteTime;
    return true;
}

bool FileSearch::OnSearchFolder(const std::string&) { return true; }
bool FileSearch::OnEntryFound(const FoundFile&) { return true; }

// The flag is read afresh at every test, so a change made during the walk is noticed. Once seen,
// stopped_ stays true even if the flag goes back to zero.
bool FileSearch::ShouldStop(const long* cancelFlag) {
    if (cancelFlag && *cancelFlag) stopped_ = true;
    return stopped_;
}

size_t FileSearch::Search(const std::string& folder, const std::string& pattern, bool recurse,
                                   bool includeFolders, const long* cancelFlag) {
    SearchIn(WithTrailingBackslash(folder), pattern, recurse, includeFolders, cancelFlag);
    // The count covers everything in entries, including entries left by earlier calls unless Clear
    // ran in between.
    return entries.size();
}

size_t FileSearch::SearchFolders(const std::string& folder, const std::string& pattern, bool recurse,
                                          const long* cancelFlag) {
    SearchFoldersIn(WithTrailingBackslash(folder), pattern, recurse, cancelFlag);
    return entries.size();
}

void FileSearch::SearchIn(const std::string& folder, const std::string& pattern, bool recurse,
                                   bool includeFolders, const long* cancelFlag) {
    if (ShouldStop(cancelFlag)) return;
    if (!OnSearchFolder(folder)) {
        stopped_ = true;
        return;
    }
    WIN32_FIND_DATAA data;
    // This first pass uses "*" because the pattern applies only to files. It runs only when
    // folders are to be listed or recursion needs to find them.
    if (recurse || includeFolders) {
        unique_hfind find(::FindFirstFileA((folder + "*").c_str(), &data));
        if (find) {
            do {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || IsDotEntry(data.cFileName)) continue;
                const FoundFile sub = MakeInfo(folder, data);
                if (includeFolders) {
                    entries.push_back(sub);
                    // A false from the hook stops the walk, but the entry stays in entries.
                    if (!OnEntryFound(sub)) stopped_ = true;
                }
                // Appending a backslash to sub.path keeps the trailing-backslash form that
                // MakeInfo and the second pass rely on.
                if (recurse && !sub.IsLink()) SearchIn(sub.path + "\\", pattern, recurse, includeFolders, cancelFlag);
            } while (!ShouldStop(cancelFlag) && ::FindNextFileA(find.get(), &data));
        }
    }
    // The second pass applies the pattern and keeps only entries that are not folders.
    if (ShouldStop(cancelFlag)) return;
    unique_hfind find(::FindFirstFileA((folder + pattern).c_str(), &data));
    if (!find) return;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        entries.push_back(MakeInfo(folder, data));
        if (!OnEntryFound(entries.back())) stopped_ = true;
    } while (!ShouldStop(cancelFlag) && ::FindNextFileA(find.get(), &data));
}

void FileSearch::SearchFoldersIn(const std::string& folder, const std::string& pattern, bool recurse,
                                          const long* cancelFlag) {
    if (ShouldStop(cancelFlag)) return;
    if (!OnSearchFolder(folder)) {
        stopped_ = true;
        return;
    }
    WIN32_FIND_DATAA data;
    {
        // Here the pattern filters folder names, so matching subfolders are collected in a single
        // pass.
        unique_hfind find(::FindFirstFileA((folder + pattern).c_str(), &data));
        if (find) {
            do {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || IsDotEntry(data.cFileName)) continue;
                entries.push_back(MakeInfo(folder, data));
                if (!OnEntryFound(entries.back())) stopped_ = true;
            } while (!ShouldStop(cancelFlag) && ::FindNextFileA(find.get(), &data));
        }
    }
    // Recursion needs a second listing with "*", because a subfolder whose name does not match the
    // pattern must still be entered.
    if (!recurse || ShouldStop(cancelFlag)) return;
    unique_hfind find(::FindFirstFileA((folder + "*").c_str(), &data));
    if (!find) return;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || IsDotEntry(data.cFileName)) continue;
        // A reparse-point folder can be listed by the first pass if its name matches, but it is
        // never descended into.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        SearchFoldersIn(folder + data.cFileName + "\\", pattern, recurse, cancelFlag);
    } while (!ShouldStop(cancelFlag) && ::FindNextFileA(find.get(), &data));
}

}  // namespace nb
