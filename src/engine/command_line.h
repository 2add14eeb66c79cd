#pragma once
// The process's own command line, as the platform splits it.
#include <string>
#include <vector>

namespace nb {

// Every argument, element 0 (the program path) included, in the ANSI code page.
std::vector<std::string> ProcessArguments();
// The raw text that follows the program name, unchanged.
std::string RawArgumentText();

}  // namespace nb
