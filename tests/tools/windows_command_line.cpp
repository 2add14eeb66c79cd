#include "windows_command_line.h"

#include "core/cmdline/switches.h"

std::string QuoteWindowsArgument(const std::string& argument) {
    // Plain arguments stay as they are, which keeps recorded command lines readable.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
    return nb::QuoteArgument(argument);
}

std::string BuildWindowsCommandLine(const std::vector<std::string>& arguments) {
    std::string commandLine;
    for (const std::string& argument : arguments) {
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += QuoteWindowsArgument(argument);
    }
    return commandLine;
}
