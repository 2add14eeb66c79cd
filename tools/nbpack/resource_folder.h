#pragma once
// The resources/ folder of a project: every file in it becomes a data-file
// entry of the same name. Subfolders cannot be entries and are refused, as
// are names an extraction would refuse and the project entries' own names.
#include <string>
#include <vector>

namespace nbpack {

struct ResourceFolderList {
    std::vector<std::string> fileNames;  // sorted
    std::vector<std::string> errors;     // "path: why"
};

// True for the names of the two project entries and the signing keys'
// entry (ignoring case), which resources cannot use.
bool IsProjectEntryName(const std::string& name);

// A missing resources/ folder is an empty one.
ResourceFolderList ListResourceFolder(const std::string& projectFolder);

}  // namespace nbpack
