#include "sys/source_files.h"

namespace nb {

std::vector<CQBFileInfo> ListSourceFiles(const std::string& source, const std::string& folder,
                                         const std::string& pattern, bool recurse, bool includeFolders,
                                         const long* cancelFlag) {
    if (HasWildcards(pattern)) {
        CQBLUAFileInfoArray search;
        search.Search(folder, pattern, recurse, includeFolders, cancelFlag);
        return std::move(search.entries);
    }
    std::vector<CQBFileInfo> files;
    CQBFileInfo single;
    if (ReadFileInfo(source, single)) files.push_back(single);
    return files;
}

}  // namespace nb
