/*
 * Starts a program under another user's credentials through CreateProcessWithLogonW, which is
 * looked up in Advapi32 on each call. Run converts every narrow argument to UTF-16 from the system
 * code page and builds the command line with ProgramCommandLine. On failure it stores the system's
 * error value in the object's fields, along with its message as produced by SystemErrorText. Both
 * fields are cleared at the start of each call.
 */
#include "sys/run_as.h"

#include <vector>

#include "core/cmdline/program_command_line.h"
#include "core/text/strings.h"
#include "sys/handle.h"

namespace nb {

namespace {

using CreateProcessWithLogonFunction = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, DWORD, LPCWSTR, LPWSTR, DWORD,
                                                     LPVOID, LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION);

// Narrow texts are in the system code page; the result keeps its NUL so the
// command line can be handed over as a writable buffer.
std::vector<wchar_t> Wide(const std::string& text) {
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    // An empty or unconvertible text gives a single zero, which OrNull turns into a null pointer.
    std::vector<wchar_t> wide(length > 0 ? length : 1, L'\0');
    if (length > 0) ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return wide;
}

const wchar_t* OrNull(const std::vector<wchar_t>& text) { return text[0] ? text.data() : nullptr; }

}  // namespace

std::string SystemErrorText(DWORD error) {
    unique_hlocal buffer;
    char* text = nullptr;
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // buffer takes the message before either return below.
    buffer.reset(text);
    if (length == 0 || !text) return "Unknown error.";
    return TrimRightChars(std::string(text, length), "\r\n ");
}

bool RunAsUser::Run(const std::string& user, const std::string& domain, const std::string& password,
                   DWORD logonFlags, const std::string& executable, const std::string& arguments,
                   DWORD creationFlags, void* environment, const std::string& workingFolder,
                   const STARTUPINFOW& startup, PROCESS_INFORMATION* process) {
    errorCode = 0;
    errorText.clear();
    if (!process) {
        errorCode = -1;
        errorText = "A bad pointer has been used.";
        return false;
    }
    unique_hmodule advapi(::LoadLibraryA("Advapi32.dll"));
    auto create = advapi ? reinterpret_cast<CreateProcessWithLogonFunction>(
                               reinterpret_cast<void*>(::GetProcAddress(advapi.get(), "CreateProcessWithLogonW")))
                         : nullptr;
    if (!create) {
        const DWORD error = ::GetLastError();
        errorCode = static_cast<long>(error);
        errorText = SystemErrorText(error);
        return false;
    }
    // Kept writable because the call may change the command-line buffer in place.
    std::vector<wchar_t> commandLine = Wide(ProgramCommandLine(executable, arguments));
    const std::vector<wchar_t> wideUser = Wide(user), wideDomain = Wide(domain), widePassword = Wide(password),
                               wideExecutable = Wide(executable), wideFolder = Wide(workingFolder);
    STARTUPINFOW startupCopy = startup;
    // The copy gets its size field filled in here, so callers need not set it.
    startupCopy.cb = sizeof startupCopy;
    ::SetLastError(ERROR_SUCCESS);
    if (create(wideUser.data(), OrNull(wideDomain), widePassword.data(), logonFlags, nullptr, commandLine.data(),
               creationFlags, environment, OrNull(wideFolder), &startupCopy, process))
        return true;
    // A failure that sets no error still must not read as success.
    const DWORD error = ::GetLastError();
    errorCode = error == ERROR_SUCCESS ? static_cast<long>(ERROR_GEN_FAILURE) : static_cast<long>(error);
    errorText = SystemErrorText(static_cast<DWORD>(errorCode));
    return false;
}

}  // namespace nb
