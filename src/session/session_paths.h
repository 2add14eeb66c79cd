#pragma once
// Where the session runs and the switches it started with.
#include <string>

#include "sys/folder_lock.h"

namespace nb {

struct SessionPaths {
    std::string enginePath;
    std::string engineFolder;
    std::string sourceFolder;
    std::string tempFolder;  // the session folder
    // Held while the session runs, so that another run can tell this folder
    // from one whose session ended without cleaning up.
    FolderInUseLock tempFolderLock;
    std::string commandLineText;
    std::string dataFilePath;
    bool useAutoProxy = true;
    bool dialogSupport = true;  // oledlg.dll was found at start-up
};

}  // namespace nb
