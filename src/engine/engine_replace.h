#pragma once
// Putting the downloaded engine in the old one's place during the "/VQCPS"
// hand-over. The old process holds its program file for a while after it
// has handed over (and a virus scanner may hold a fresh file too), so a
// replacement that meets the file in use is tried again for a while.
#include <string>

namespace nb {

// The copy of the new engine beside the old one, until it is renamed over it.
constexpr char kEngineCopySuffix[] = ".nbnew";

// How long the hand-over keeps trying before the session runs on from the
// downloaded file instead.
constexpr unsigned long kEngineReplaceLimitMs = 30000;

// Copies `source` beside `target` and renames the copy over it, so a failure
// never leaves a half-written engine. While the target is in use (sharing
// violation or access denied) the rename is tried again until `limitMs` have
// passed; any other failure ends at once. Returns 0, or the system's error
// number of the last try.
unsigned long ReplaceEngineFile(const std::string& source, const std::string& target, unsigned long limitMs);

// Deletes the hand-over copy ("/VQDEL"), trying again while it is in use,
// for at most `limitMs`. Returns 0, or the system's error number of the last
// try.
unsigned long DeleteReleasedFile(const std::string& path, unsigned long limitMs);

}  // namespace nb
