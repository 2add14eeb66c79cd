#include "session/project_loader.h"

#include <windows.h>

#include <new>

#include "core/datafile/project_entries.h"
#include "core/project/project_file.h"
#include "core/screens/screen_class_registry.h"
#include "core/signing/data_file_keys.h"
#include "core/text/strings.h"
#include "session/runtime_session_variables.h"
#include "session/session.h"
#include "sys/file_system.h"

namespace nb {

namespace {

void ShowLoadMessage(const std::string& text) { ::MessageBoxA(nullptr, text.c_str(), "Error", MB_OK | MB_ICONERROR); }

// Reads the project entry into the loaded project; nothing runs yet.
ProjectLoadStatus ReadProjectInto(LoadedProject& project, const std::string& dataFilePath) {
    std::vector<std::uint8_t> bytes;
    const ProjectEntryRead read = ReadProjectEntry(dataFilePath, EProjectEntry::kProject, bytes);
    if (!read) {
        ShowLoadMessage(ProjectEntryFailureMessage(EProjectEntry::kProject, read.failedStep));
        return ProjectLoadStatus::Failed;
    }
    ProjectFileReadResult result = ReadProjectFile(bytes, ProjectFileClassRegistry());
    if (result.status == ProjectFileStatus::InvalidFormat) {
        ShowLoadMessage(kInvalidDataFormatMessage);
        return ProjectLoadStatus::Failed;
    }
    if (result.status == ProjectFileStatus::ArchiveError) return ProjectLoadStatus::ArchiveError;

    ProjectData& loaded = result.project;
    project.clientData = std::move(loaded.clientData);
    project.fonts = std::move(loaded.fonts);
    project.images = std::move(loaded.images);
    project.languages = std::move(loaded.languages);
    project.includeScripts = std::move(loaded.includeScripts);
    project.sessionVariables.Variables().clear();
    for (const CSessionVar& variable : loaded.sessionVariables)
        project.sessionVariables.Variables().push_back(variable);
    project.languageManager.SetTables(&project.languages);
    return ProjectLoadStatus::Loaded;
}

}  // namespace

ProjectLoadStatus LoadProjectFile(Session& session, const std::string& dataFilePath) {
    // Only a data file that asks for more memory than the process has runs
    // it out here; such a file is as unusable as a malformed one.
    try {
        const ProjectLoadStatus read = ReadProjectInto(session, dataFilePath);
        if (read != ProjectLoadStatus::Loaded) return read;
    } catch (const std::bad_alloc&) {
        return ProjectLoadStatus::ArchiveError;
    }

    // The first include script holds the project's constants; it runs now,
    // the others run during the session.
    if (!session.includeScripts.empty()) session.RunNamedScript(session.includeScripts.front().scriptText, "Constants", "");
    session.sessionVariables.DeleteBuiltIns();
    DefineBuiltInSessionVariables(session);
    return ProjectLoadStatus::Loaded;
}

ProjectLoadStatus LoadSecondProjectFile(LoadedProject& project, const std::string& dataFilePath) {
    std::vector<std::uint8_t> bytes;
    ProjectEntryRead read;
    try {
        read = ReadProjectEntry(dataFilePath, EProjectEntry::kProjectData, bytes);
    } catch (const std::bad_alloc&) {
        // An entry larger than the memory left: the file is unusable.
        return ProjectLoadStatus::ArchiveError;
    }
    if (!read) {
        ShowLoadMessage(ProjectEntryFailureMessage(EProjectEntry::kProjectData, read.failedStep));
        return ProjectLoadStatus::Failed;
    }
    const ProjectDTReadResult result = ReadProjectDTFile(bytes);
    if (!result) return ProjectLoadStatus::ArchiveError;
    project.projectDTValue = result.value;
    return ProjectLoadStatus::Loaded;
}

bool ExtractResourceFiles(Session& session, const std::string& dataFilePath) {
    session.dataFilePath = dataFilePath;
    std::vector<std::string> written;
    const DataFileResult result = ExtractResources(dataFilePath, session.tempFolder, written);
    session.extractedFiles = written;
    if (!result) return false;
    // Read once, from the file the session runs on: the checks of every
    // server file this session fetches follow from it.
    session.signingKeysState = ReadDataFileSigningKeys(dataFilePath, session.signingKeys, session.signingKeysError);
    return true;
}

void CleanUpSessionFolder(Session& session) {
    if (session.tempFolder.empty()) return;
    const std::string folder = TrimRightChars(session.tempFolder, "\\");
    // Exactly the names extracted at start-up: the data file may have been
    // replaced by a newer one since.
    for (const std::string& name : session.extractedFiles) DeleteFileForced(folder + "\\" + name);
    session.extractedFiles.clear();
    session.tempFolderLock.Release();
    // Fails while anything is left in it, which is what keeps a script's files.
    ::RemoveDirectoryA(folder.c_str());
}

}  // namespace nb
