#include "dialog_watcher.h"

#include <windows.h>

#include <chrono>
#include <set>
#include <utility>

#include "button_choice.h"
#include "dialog_reader.h"
#include "screen_walker.h"
#include "sys/handle.h"

namespace {

constexpr DWORD kPollIntervalMs = 50;
// Exit code given to a program killed at the deadline; the same value nbwatch
// returns for a timeout.
constexpr UINT kKilledExitCode = 124;
// A terminated process is gone almost at once; this only bounds a sick system.
constexpr DWORD kTerminationWaitMs = 5000;

std::string DescribeError(DWORD code) {
    nb::unique_hlocal buffer;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<LPSTR>(buffer.put()), 0, nullptr);
    std::string text =
        length ? std::string(static_cast<const char*>(buffer.get()), length) : std::string("unknown error");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text + " (error " + std::to_string(code) + ")";
}

struct StartedProcess {
    nb::unique_handle process;
    DWORD id = 0;
};

bool Start(const WatchOptions& options, StartedProcess& started, std::string& error) {
    // CreateProcessA may write into the command line, so it gets its own buffer.
    std::string commandLine = options.commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const char* folder = options.workingFolder.empty() ? nullptr : options.workingFolder.c_str();
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        &info)) {
        error = "cannot start \"" + options.commandLine + "\": " + DescribeError(GetLastError());
        return false;
    }
    nb::unique_handle thread(info.hThread);  // not needed; owned so it is closed
    started.process = nb::unique_handle(info.hProcess);
    started.id = info.dwProcessId;
    return true;
}

// Reads and answers every dialog of the process not seen before.
class DialogAnswerer {
public:
    DialogAnswerer(DWORD processId, std::vector<std::string> pressOrder)
        : processId_(processId), pressOrder_(std::move(pressOrder)) {}

    void AnswerNewDialogs(std::vector<ShownDialog>& log) {
        for (HWND dialog : FindVisibleDialogs(processId_)) {
            if (!seen_.insert(dialog).second) continue;
            DialogOnScreen onScreen = ReadDialog(dialog);
            if (auto choice = ChooseButton(onScreen.record.buttons, pressOrder_)) {
                onScreen.record.pressed = onScreen.record.buttons[*choice];
                PressButton(dialog, onScreen.buttonWindows[*choice]);
            }
            log.push_back(std::move(onScreen.record));
        }
    }

private:
    DWORD processId_;
    std::vector<std::string> pressOrder_;
    std::set<HWND> seen_;
};

}  // namespace

WatchResult RunAndWatch(const WatchOptions& options) {
    WatchResult result;
    StartedProcess target;
    if (!Start(options, target, result.error)) return result;
    result.started = true;
    result.processId = target.id;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
    DialogAnswerer answerer(target.id, options.pressOrder);
    ScreenWalker walker(target.id, options.screenshotFolder);
    for (;;) {
        answerer.AnswerNewDialogs(result.dialogs);
        if (options.walkScreens) walker.Step(result.screens);
        if (WaitForSingleObject(target.process.get(), kPollIntervalMs) == WAIT_OBJECT_0) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            // Fails only when the program ended by itself since the last wait;
            // then it did not time out.
            result.timedOut = TerminateProcess(target.process.get(), kKilledExitCode) != 0;
            WaitForSingleObject(target.process.get(), kTerminationWaitMs);
            break;
        }
    }

    DWORD exitCode = 0;
    GetExitCodeProcess(target.process.get(), &exitCode);
    result.exitCode = exitCode;
    return result;
}
