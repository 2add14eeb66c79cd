/*
 * Splits a command's arguments into one input path and one output path.
 */
#include "command_io.h"

namespace nbpack {

bool ParseInputAndOutput(const std::vector<std::string>& args, const char* command, std::string& input,
                         std::string& output, CommandIo io) {
    input.clear();
    output.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A trailing -o with no value falls through and is reported as unexpected; a repeated -o
        // keeps the last value.
        if ((args[i] == "-o" || args[i] == "--output") && i + 1 < args.size()) {
            output = args[++i];
        } else if (input.empty() && !args[i].empty() && args[i][0] != '-') {
            input = args[i];
        } else {
            io.err << "nbpack " << command << ": unexpected argument \"" << args[i] << "\" (see nbpack --help)\n";
            return false;
        }
    }
    if (input.empty() || output.empty()) {
        io.err << "nbpack " << command << ": needs an input and -o <output> (see nbpack --help)\n";
        return false;
    }
    return true;
}

}  // namespace nbpack
