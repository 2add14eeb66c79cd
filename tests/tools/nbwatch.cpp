// nbwatch: runs a program, answers its dialog boxes and reports them, for
// shell scripts that drive the engine under Wine.
//
//   nbwatch [--timeout MS] [--press TEXT]... [--cwd DIR] [--screens [DIR]] -- <program> [args...]
//
// Prints one "DIALOG ..." line per dialog, one "SCREEN ..." line per wizard
// screen walked (with --screens, which presses each screen's Next and, given
// a folder, saves screen-<n>.bmp there), then "EXIT <code>" or "TIMEOUT".
// Returns the program's exit code, 124 on timeout, 125 when it did not run.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialog_watcher.h"
#include "windows_command_line.h"

namespace {

constexpr int kTimedOut = 124;
constexpr int kDidNotRun = 125;

int Usage(const char* problem) {
    std::fprintf(stderr, "nbwatch: %s\n", problem);
    std::fprintf(stderr, "usage: nbwatch [--timeout MS] [--press TEXT]... [--cwd DIR] [--screens [DIR]] -- <program> [args...]\n");
    return kDidNotRun;
}

// Keeps each dialog on one output line.
std::string OneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            line += "\\n";
        } else if (text[i] == '\n') {
            line += "\\n";
        } else {
            line += text[i];
        }
    }
    return line;
}

std::string JoinButtons(const std::vector<std::string>& buttons) {
    std::string joined;
    for (const std::string& button : buttons) {
        if (!joined.empty()) joined += '|';
        joined += OneLine(button);
    }
    return joined;
}

bool ParseTimeout(const char* text, unsigned& timeoutMs) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0') return false;
    timeoutMs = static_cast<unsigned>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    WatchOptions options;
    std::vector<std::string> programAndArguments;
    int next = 1;
    for (; next < argc; ++next) {
        const std::string option = argv[next];
        const bool hasValue = next + 1 < argc;
        if (option == "--") {
            ++next;
            break;
        } else if (option == "--timeout") {
            if (!hasValue || !ParseTimeout(argv[++next], options.timeoutMs)) return Usage("--timeout needs milliseconds");
        } else if (option == "--press") {
            if (!hasValue) return Usage("--press needs a button text");
            options.pressOrder.push_back(argv[++next]);
        } else if (option == "--cwd") {
            if (!hasValue) return Usage("--cwd needs a folder");
            options.workingFolder = argv[++next];
        } else if (option == "--screens") {
            options.walkScreens = true;
            if (hasValue && std::string(argv[next + 1]).rfind("--", 0) != 0) options.screenshotFolder = argv[++next];
        } else if (option.rfind("--", 0) == 0) {
            return Usage(("unknown option " + option).c_str());
        } else {
            break;  // the program, without the "--" separator
        }
    }
    for (; next < argc; ++next) programAndArguments.push_back(argv[next]);
    if (programAndArguments.empty()) return Usage("no program given");
    options.commandLine = BuildWindowsCommandLine(programAndArguments);

    const WatchResult result = RunAndWatch(options);
    if (!result.started) {
        std::fprintf(stderr, "nbwatch: %s\n", result.error.c_str());
        return kDidNotRun;
    }
    for (const ShownDialog& dialog : result.dialogs) {
        std::printf("DIALOG caption=%s text=%s buttons=%s pressed=%s\n", OneLine(dialog.caption).c_str(),
                    OneLine(dialog.text).c_str(), JoinButtons(dialog.buttons).c_str(),
                    OneLine(dialog.pressed).c_str());
    }
    for (const std::string& title : result.screens) std::printf("SCREEN title=%s\n", OneLine(title).c_str());
    if (result.timedOut) {
        std::printf("TIMEOUT\n");
        return kTimedOut;
    }
    std::printf("EXIT %lu\n", result.exitCode);
    return static_cast<int>(result.exitCode);
}
