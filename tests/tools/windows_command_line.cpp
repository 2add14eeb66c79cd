#include "windows_command_line.h"

std::string QuoteWindowsArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;

    // Backslashes are literal except in front of a quote, where they escape:
    // so only runs of them followed by a quote (or by the closing quote we add)
    // are doubled.
    std::string quoted = "\"";
    std::size_t pendingBackslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++pendingBackslashes;
            continue;
        }
        if (c == '"') {
            quoted.append(pendingBackslashes * 2 + 1, '\\');
        } else {
            quoted.append(pendingBackslashes, '\\');
        }
        pendingBackslashes = 0;
        quoted += c;
    }
    quoted.append(pendingBackslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

std::string BuildWindowsCommandLine(const std::vector<std::string>& arguments) {
    std::string commandLine;
    for (const std::string& argument : arguments) {
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += QuoteWindowsArgument(argument);
    }
    return commandLine;
}
