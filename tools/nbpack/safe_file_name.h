#pragma once
// File names for records whose names are free text (named scripts, include
// scripts, fonts) when a data file is dumped into a folder.
#include <set>
#include <string>

namespace nbpack {

// A plain file name made from `name`: characters Windows forbids in file
// names and path separators become '_', trailing dots and blanks are cut,
// device names get a '_' appended; "unnamed" when nothing is left. The
// extension is appended; a name already in `taken` (compared without regard
// to ASCII case) gets " (2)", " (3)", ... before the extension. The result is
// added to `taken`.
std::string UniqueSafeFileName(const std::string& name, const std::string& extension, std::set<std::string>& taken);

}  // namespace nbpack
