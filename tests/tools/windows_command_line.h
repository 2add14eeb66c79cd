#pragma once

#include <string>
#include <vector>

// One argument quoted so that the usual Windows argument parsing (the C
// runtime's and CommandLineToArgvW's) gives it back unchanged.
std::string QuoteWindowsArgument(const std::string& argument);

// The arguments quoted one by one and joined by spaces; the first is the program.
std::string BuildWindowsCommandLine(const std::vector<std::string>& arguments);
