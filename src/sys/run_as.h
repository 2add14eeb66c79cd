#pragma once
// Starting a program under another account. The system's logon-and-create call
// is looked up when it is needed, so the engine still starts on systems
// without it; its absence is then reported like any other failure.
#include <windows.h>

#include <string>

namespace nb {

class RunAsUser {
public:
    // The command line is the executable in double quotes, a blank and the
    // arguments. Empty domain, environment and working folder are passed as
    // absent. On failure errorCode and errorText describe the system's error;
    // a null `process` gives -1 and "A bad pointer has been used.".
    bool Run(const std::string& user, const std::string& domain, const std::string& password, DWORD logonFlags,
             const std::string& executable, const std::string& arguments, DWORD creationFlags, void* environment,
             const std::string& workingFolder, const STARTUPINFOW& startup, PROCESS_INFORMATION* process);

    long errorCode = 0;
    std::string errorText;
};

// The system's message for an error value, without its line end; "Unknown
// error." when the system has none.
std::string SystemErrorText(DWORD error);

}  // namespace nb
