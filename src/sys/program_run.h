#pragma once
// Starting a program for File.Run.
#include <windows.h>

#include <string>

namespace nb {

enum class ProgramStart { Started, ElevationRequired, Failed };

// Starts the program with normal priority and the show state `windowMode`
// (the system's show-window values) in `workingFolder` (none when empty).
// The path is always quoted on the command line. With `wait`, messages are
// dispatched until the program ends and `exitCode` receives its exit code.
ProgramStart RunProgram(const std::string& path, const std::string& arguments, const std::string& workingFolder,
                        int windowMode, bool wait, DWORD& exitCode);

}  // namespace nb
