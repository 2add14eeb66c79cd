#pragma once
// Asking the shell to perform a verb on a document, folder or address.
#include <string>

struct HWND__;

namespace nb {

// `verb` nullptr asks for the target's default action. Empty parameters and
// folder are passed as absent. Returns the shell's result: above 32 on
// success, otherwise the shell's failure value.
long long ShellOpen(HWND__* owner, const char* verb, const std::string& target, const std::string& parameters,
                    const std::string& folder, int showMode);

}  // namespace nb
