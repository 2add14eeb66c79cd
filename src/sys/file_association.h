#pragma once
// Which program the system opens files of an extension with.
#include <string>

namespace nb {

class FileAssociationReader {
public:
    enum Result {
        kFound = 0,
        kNoClass = 1,         // no class is registered for the extension
        kNoOpenCommand = 2,   // the class has no open command
        kNoProgram = 3,       // the open command names no ".EXE"
        kProgramMissing = 4,  // the program of the open command does not exist
    };

    // `name` is an extension with or without leading dots (blanks are
    // ignored). `viewer` receives the program's path, and stays empty for
    // every result but kFound.
    static int GetDefaultViewer(const std::string& name, std::string& viewer);
};

}  // namespace nb
