#pragma once
// Where the downloaded engine and data file go: beside the running engine,
// or, when its folder cannot be written, into a fresh folder of their own in
// the system temporary folder, as the server file's fail rules allow.
#include <string>

namespace nb {

enum UpdateFailRule : int {
    kFailRuleAbort = 0,
    kFailRuleInPlace = 1,
    kFailRuleTemporary = 2,
};

// The folder exists, is a folder without the read-only attribute and accepts
// a new file (made with the prefix "QBTMP" and deleted again).
bool IsFolderWritable(const std::string& folder);

// A folder under `parent` that this call created itself, named with the stem
// "_nb_update" and the first free counter; "" when none could be made.
std::string CreateUniqueUpdateFolder(const std::string& parent);

// True when `folder` is named like one CreateUniqueUpdateFolder makes under
// `parent` (letter case aside).
bool IsUniqueUpdateFolder(const std::string& folder, const std::string& parent);

struct UpdateTargets {
    std::string engineTarget;
    std::string dataTarget;
    bool aborted = false;
};

struct UpdateTargetRequest {
    std::string engineTarget;  // the names beside the engine
    std::string dataTarget;
    bool engineNeeded = false;
    bool dataNeeded = false;
    int engineFailRule = kFailRuleAbort;
    int dataFailRule = kFailRuleTemporary;
};

// Applies the fail rules for an engine folder that cannot be written. A
// temporary target keeps its file name inside one unique folder made under
// `tempParent` for this update (two targets never share a name there); when
// that folder cannot be made the targets stay where they are.
UpdateTargets TargetsForReadOnlyFolder(const UpdateTargetRequest& request, const std::string& tempParent);

}  // namespace nb
