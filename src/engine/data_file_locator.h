#pragma once
#include <string>
#include <vector>

namespace nb {

// The data file to load: the "/DATFILE:" value as a path or as a name in the
// engine folder, else the engine path with its extension replaced by ".dat";
// "" when none exists.
std::string LocateDataFile(const std::vector<std::string>& args, const std::string& enginePath,
                           const std::string& engineFolder);

}  // namespace nb
