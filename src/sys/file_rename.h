#pragma once
// Renaming (moving) one file or folder, with the answers File.Rename and
// Folder.Rename turn into their own codes.
#include <string>

namespace nb {

enum RenameResult {
    kRenameDone = 0,
    kRenameInvalidDestination = 1,
    kRenameSourceMissing = 2,
    kRenameInvalidName = 3,
    kRenameDestinationExists = 4,
    kRenameFailed = 99,
};

// The same path given twice does nothing and succeeds. A new name that differs
// from the old one only in letter case is a real rename: the destination then
// "exists" only because it is the source itself.
int RenamePath(const std::string& source, const std::string& destination);

// The codes one action gives the failures of RenamePath.
struct RenameCodes {
    int invalidDestination;
    int sourceMissing;
    int invalidName;
    int destinationExists;
    int unknown;
};

// 0 for kRenameDone, otherwise the code `codes` gives the answer.
int RenameCode(int result, const RenameCodes& codes);

}  // namespace nb
