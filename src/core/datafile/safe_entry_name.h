#pragma once
// Whether an entry name may become a file inside the destination folder.
// Data-file entries are plain file names; anything that could name another
// folder, another drive or a device is refused, whatever the host system.
#include <string>

namespace nb {

// Empty when the name is a safe plain file name, else why it is not.
// Refused: empty names, "\\", "/", ":", "..", the characters Windows forbids
// in file names (< > " | ? * and control characters, NUL included), names
// made only of dots and blanks, and Windows device names (CON, NUL, COM1, ...
// with or without an extension).
std::string WhyEntryNameIsUnsafe(const std::string& name);

}  // namespace nb
