#pragma once
// The command line the engine gives a program it starts (File.Run, File.RunAs,
// run-once entries): the program path in one pair of double quotes, then a
// blank and the arguments when there are any.
#include <string>

namespace nb {

// Quotes already around the path are dropped first, so a path the script
// quoted itself is not quoted twice. The path is always quoted: unquoted,
// "C:\Program Files\App\setup.exe" would start "C:\Program.exe" if one exists.
std::string ProgramCommandLine(const std::string& path, const std::string& arguments);

}  // namespace nb
