#pragma once
// Names of the fonts a project carries: each installed face needs a name no
// other carried font uses, and a file name the file system accepts.
#include <string>
#include <vector>

namespace nb {

// The name itself when no entry of usedNames equals it without regard to case,
// else the first free "<name>_<n>" for n = 1, 2, ...; the result is added to
// usedNames either way.
std::string TakeUniqueFontName(const std::string& name, std::vector<std::string>& usedNames);

// The name with each of / \ : * ? " < > | replaced by an underscore.
std::string FontFileStem(const std::string& fontName);

}  // namespace nb
