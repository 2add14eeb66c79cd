#pragma once
// File version texts such as "3.5.0.1" or "v2.10", compared part by part.
#include <string>

namespace nb {

// 1 when `a` is the higher version, −1 when it is the lower, 0 when equal.
// A leading "V" or "v" is skipped and the rest split at every "."; up to 200
// parts count. A part that is a decimal number (optionally signed, blanks
// around it allowed) counts by its value, however many digits it has; any
// other part counts as 0, and so do the parts a shorter version lacks.
int CompareFileVersions(const std::string& a, const std::string& b);

}  // namespace nb
