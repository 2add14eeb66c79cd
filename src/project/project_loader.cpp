#include "project/project_loader.h"

#include <windows.h>

#include "project/setup_data.h"

namespace nb {

// This build reads no data-file format yet: every data file is one it cannot
// read, which start-up reports like any unreadable data file.
ProjectLoadStatus LoadProjectFile(CGlobalSetupData& setup, const std::string& dataFilePath) {
    ::MessageBoxA(nullptr, "Failed to get archive directory listing.", "Error", MB_OK | MB_ICONERROR);
    return ProjectLoadStatus::Failed;
}

ProjectLoadStatus LoadSecondProjectFile(CGlobalSetupData& setup, const std::string& dataFilePath) {
    return ProjectLoadStatus::Failed;
}

bool ExtractResourceFiles(CGlobalSetupData& setup, const std::string& dataFilePath) {
    setup.dataFilePath = dataFilePath;
    return false;
}

}  // namespace nb
