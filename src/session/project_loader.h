#pragma once
// Loading the project from the data file into the session data, and extracting
// the data file's resource files into the session folder.
#include <string>

namespace nb {

class Session;
struct LoadedProject;

enum class ProjectLoadStatus {
    Loaded,
    Failed,          // the reason was already shown
    ArchiveError,    // a malformed serialised stream
};

// The first project file; shows the archive reader's own messages.
ProjectLoadStatus LoadProjectFile(Session& session, const std::string& dataFilePath);
// The second project file.
ProjectLoadStatus LoadSecondProjectFile(LoadedProject& project, const std::string& dataFilePath);
// Extracts the resource files into the session folder; records the data file
// path and reads the signing keys the data file carries.
bool ExtractResourceFiles(Session& session, const std::string& dataFilePath);
// Deletes the files ExtractResourceFiles wrote, then the session folder when
// nothing else is left in it: what scripts put there (an installer started
// without waiting, say) stays, and so does the folder that holds it.
void CleanUpSessionFolder(Session& session);

}  // namespace nb
