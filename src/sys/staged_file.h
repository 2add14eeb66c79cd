#pragma once
// A new file written under a temporary name in the folder of its target and
// put in place with one replace, so readers see the old file or the whole new
// one, never a part. Where no target exists there is nothing to protect: the
// file is made in place, exclusively, and needs no replace. Dropped without
// Commit, the file written is deleted.
#include <windows.h>

#include <string>

#include "sys/handle.h"

namespace nb {

class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Creates the temporary file beside `target`, or with targetAbsent the
    // target itself when nobody has made it meanwhile; false when no file can
    // be made.
    bool Create(const std::string& target, bool targetAbsent = false);
    HANDLE Handle() const { return file_.get(); }
    // Closes the file and replaces the target with it (a read-only target
    // too); the target's attributes are put back when the replace fails.
    bool Commit();

    const std::string& TemporaryPath() const { return temporary_; }

private:
    std::string target_;
    std::string temporary_;  // the file written; the target itself when made in place
    bool inPlace_ = false;
    unique_hfile file_;
};

}  // namespace nb
