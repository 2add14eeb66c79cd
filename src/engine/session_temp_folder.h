#pragma once
#include <string>

namespace nb {

// The parent of the session folder: the "/T:" folder when one was given (longer
// than the bare prefix) and exists or could be made, else the system's temporary folder.
std::string TempParentFolder(const std::string& tSwitchArgument);

// Makes "<parent>\_qb_vq2_temp_<n>" for the first n whose folder this call could
// create itself; a folder that already exists, whoever made it, is never reused.
// Returns "" and the last path tried when no folder could be made.
std::string CreateSessionTempFolder(const std::string& parent, std::string* lastTried);

}  // namespace nb
