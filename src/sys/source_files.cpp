/*
 * Lists the entries for one source. Wildcard patterns go to a FileSearch of the folder, with
 * recursion, folders and cancel flag passed through. Otherwise ReadFileInfo describes the single
 * source.
 */
#include "sys/source_files.h"

namespace nb {

std::vector<FoundFile> ListSourceFiles(const std::string& source, const std::string& folder,
                                         const std::string& pattern, bool recurse, bool includeFolders,
                                         const long* cancelFlag) {
    if (HasWildcards(pattern)) {
        FileSearch search;
        search.Search(folder, pattern, recurse, includeFolders, cancelFlag);
        // The entries are moved out of the local search.
        return std::move(search.entries);
    }
    std::vector<FoundFile> files;
    FoundFile single;
    if (ReadFileInfo(source, single)) files.push_back(single);
    return files;
}

}  // namespace nb
