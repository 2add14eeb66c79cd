#pragma once
// The real engine program run on a data file made from an in-memory project:
// a copy of the engine and its same-named data file in a scratch folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datafile/data_file_writer.h"
#include "core/project/project_file.h"
#include "dialog_watcher.h"
#include "test_folder.h"

namespace nb::test {

inline ProjectData ProjectRunning(const std::string& clientScript, const std::string& logFile) {
    ProjectData project;
    project.clientData.namedScripts.clear();
    project.clientData.namedScripts.push_back(CQBEvent{"", "Client Script", clientScript});
    project.clientData.logFile = logFile;
    project.clientData.logOverwrite = 1;
    return project;
}

// Writes <folder>\novabridge.dat holding the project; true when written.
inline bool WriteEngineDataFile(const TestFolder& folder, const ProjectData& project) {
    DataFileWriter writer;
    return writer.Add("_VQProj.dat", WriteProjectFile(project), EEntryCompression::kDeflated) &&
           writer.Add("_VQProjDT.dat", WriteProjectDTFile(0), EEntryCompression::kStored) &&
           writer.FinishToFile(folder / "novabridge.dat");
}

// Runs <folder>\novabridge.exe, the engine program already there, with the
// arguments and answers its boxes in the given order (empty: the watcher's
// default).
inline WatchResult RunPlacedEngineIn(const TestFolder& folder, const std::string& arguments,
                                     std::vector<std::string> pressOrder = {}) {
    const std::string engine = folder / "novabridge.exe";
    WatchOptions options;
    options.commandLine = "\"" + engine + "\" " + arguments;
    options.workingFolder = folder.Path();
    options.pressOrder = std::move(pressOrder);
    options.timeoutMs = 30000;
    return RunAndWatch(options);
}

// Copies `program` (the engine under test unless named) to
// <folder>\novabridge.exe and runs it as RunPlacedEngineIn.
inline WatchResult RunEngineIn(const TestFolder& folder, const std::string& arguments,
                               std::vector<std::string> pressOrder = {}, const char* program = NB_ENGINE_EXE) {
    ::CopyFileA(program, (folder / "novabridge.exe").c_str(), FALSE);
    return RunPlacedEngineIn(folder, arguments, std::move(pressOrder));
}

}  // namespace nb::test
