#pragma once
// The engine's command line: switch lookup, the values switches carry, and the
// command line of the self-update hand-over.
#include <string>
#include <vector>

namespace nb {

// Returns the first argument (element 0, the program path, included) whose
// upper-cased text begins with the upper-cased switch and, when `exact` is set,
// has the same length. The match is returned as typed; "" when none matches.
std::string FindSwitch(const std::vector<std::string>& args, const std::string& switchText, bool exact);

// The text after the first colon ("" when there is none).
std::string ValueAfterColon(const std::string& argument);

// A file name with no folder part: not empty, no "\", "/" or ":", not "." or "..".
// The hand-over switches accept nothing else, so their value cannot reach
// outside the engine folder.
bool IsBareFileName(const std::string& name);

// Wraps an argument in double quotes following the standard Windows rules, so
// that the receiving program's argument parsing gives back exactly `argument`:
// backslashes before a quote (and before the closing quote) are doubled and
// embedded quotes are escaped.
std::string QuoteArgument(const std::string& argument);

// Splits a command line (the part after the program name) with the standard
// Windows rules; the inverse of joining QuoteArgument results with blanks.
std::vector<std::string> SplitArguments(const std::string& commandLine);

// The command line the new engine is started with after it copied itself over
// the old one: the quoted delete switch naming `ownFileName`, then every former
// argument after the program name upper-cased and quoted, except those that
// contain "/VQCPS".
std::string BuildHandOverCommandLine(const std::string& ownFileName, const std::vector<std::string>& args);

}  // namespace nb
