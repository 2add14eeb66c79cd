#pragma once
#include <string>
#include <vector>

#include "sys/folder_lock.h"

namespace nb {

// The parent of the session folder: the "/T:" folder when one was given (longer
// than the bare prefix) and exists or could be made, else the system's temporary folder.
std::string TempParentFolder(const std::string& tSwitchArgument);

// Makes "<parent>\_qb_vq2_temp_<n>" for the first n whose folder this call could
// create itself; a folder that already exists, whoever made it, is never reused.
// Returns "" and the last path tried when no folder could be made. `lock`
// holds the new folder while the session runs.
std::string CreateSessionTempFolder(const std::string& parent, std::string* lastTried, FolderInUseLock& lock);

// The session folders in `parent` that no running session holds, other than
// `ownFolder`: their sessions ended without cleaning up (a crash, a killed
// process). What the engine itself puts there goes: the files named in
// `extractedNames` (the resource files every session of this data file
// extracts) and the data file update's download folders. A folder that still
// holds anything else keeps it, as a session that ends normally keeps the
// files its scripts left. Returns the folders removed.
std::vector<std::string> RemoveAbandonedSessionFolders(const std::string& parent, const std::string& ownFolder,
                                                       const std::vector<std::string>& extractedNames);

}  // namespace nb
