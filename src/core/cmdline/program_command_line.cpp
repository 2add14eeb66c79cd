/*
 * Builds the command line for a started program from a path and optional arguments.
 */
#include "core/cmdline/program_command_line.h"

namespace nb {

std::string ProgramCommandLine(const std::string& path, const std::string& arguments) {
    // Every leading and trailing quote is stripped, so ""C:\a b\x.exe"" becomes C:\a b\x.exe. A
    // path made only of quotes becomes empty and gives "".
    const size_t first = path.find_first_not_of('"');
    const size_t last = path.find_last_not_of('"');
    const std::string bare = first == std::string::npos ? std::string() : path.substr(first, last - first + 1);
    std::string line = "\"" + bare + "\"";
    if (!arguments.empty()) line += " " + arguments;
    return line;
}

}  // namespace nb
