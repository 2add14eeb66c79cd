#pragma once
// The entries a copy or a delete works through, named by a source: a path, or
// a pattern with wildcards in its last component.
#include <string>
#include <vector>

#include "sys/file_search.h"

namespace nb {

// `folder` (ending in "\") and `pattern` are the source split at its last "\".
// With wildcards in the pattern, the search of the folder; otherwise the one
// entry of the source, or none when it does not exist.
std::vector<FoundFile> ListSourceFiles(const std::string& source, const std::string& folder,
                                         const std::string& pattern, bool recurse, bool includeFolders,
                                         const long* cancelFlag);

}  // namespace nb
