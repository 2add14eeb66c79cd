#pragma once
// Drive arguments and drive sizes as the Drive actions read and report them.
#include <cstdint>
#include <string>

namespace nb {

// The root a drive argument names: "C", "C:" and "C:\any\path" become "C:\";
// "\\server\share\any" becomes "\\server\share\". Any other text is returned
// with one trailing backslash.
std::string NormalizeDriveRoot(const std::string& drive);

// Megabytes with one decimal, truncated: 1.5 MB and a little more is 1.5.
double MegabytesWithOneDecimal(std::uint64_t bytes);
// Whole megabytes, truncated.
double WholeMegabytes(std::uint64_t bytes);

}  // namespace nb
