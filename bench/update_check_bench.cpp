// An update check that finds nothing to do (engine start, the server file
// from the loopback HTTP server, its Server Script, exit) against two
// programs that only GET the same file: a console program, and the smallest
// GUI program (a window class, a window, the GET from its message loop), which
// pays what every Windows GUI program pays to start. All are started as
// processes in the same run, in turn, so a busy machine slows them alike.
// Usage: update_check_bench <engine.exe> <wininet_get.exe> <url> <wininet_get_gui.exe> [<idle engine.exe>]
// The optional idle engine runs a project that does nothing: its time is what
// starting and ending the engine costs, printed to show where the rest goes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRounds = 7;

double Now() {
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Seconds from process creation to its end; negative when it failed.
double TimeProcess(const std::string& commandLine) {
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    const double start = Now();
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "update_check_bench: cannot start %s (error %lu)\n", commandLine.c_str(),
                     static_cast<unsigned long>(::GetLastError()));
        return -1.0;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    const double seconds = Now() - start;
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (exitCode != 0) {
        std::fprintf(stderr, "update_check_bench: %s returned %lu\n", commandLine.c_str(),
                     static_cast<unsigned long>(exitCode));
        return -1.0;
    }
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: update_check_bench <engine.exe> <wininet_get.exe> <url> <wininet_get_gui.exe> "
                     "[<idle engine.exe>]\n");
        return 2;
    }
    // On Windows the desktop is always there. Under Wine its process starts
    // with the first program that needs it and ends a moment after the last
    // one, so every engine run would pay for starting it. Holding the desktop
    // here keeps it up for the whole run, for all programs alike.
    ::GetDesktopWindow();
    const std::string engine = std::string("\"") + argv[1] + "\"";
    const std::string url = std::string(" \"") + argv[3] + "\"";
    const std::string consoleGet = std::string("\"") + argv[2] + "\"" + url;
    const std::string guiGet = std::string("\"") + argv[4] + "\"" + url;
    // With "/NOFOCUS" the main window is never shown; both figures are printed.
    const std::string silentEngine = engine + " /NOFOCUS";
    const std::string idleEngine = argc > 5 ? std::string("\"") + argv[5] + "\" /NOFOCUS" : std::string();
    std::vector<double> engineTimes, silentTimes, consoleTimes, guiTimes, idleTimes;
    for (int round = 0; round < kRounds; ++round) {
        const double a = TimeProcess(consoleGet);
        const double g = TimeProcess(guiGet);
        const double b = TimeProcess(engine);
        const double c = TimeProcess(silentEngine);
        const double d = idleEngine.empty() ? 0.0 : TimeProcess(idleEngine);
        if (a < 0 || g < 0 || b < 0 || c < 0 || d < 0) return 1;
        consoleTimes.push_back(a);
        guiTimes.push_back(g);
        engineTimes.push_back(b);
        silentTimes.push_back(c);
        idleTimes.push_back(d);
    }
    const double console = Median(consoleTimes);
    const double gui = Median(guiTimes);
    const double engineMedian = Median(engineTimes);
    const double silentMedian = Median(silentTimes);
    std::printf("update check, no update needed (median of %d): WinINet GET, console program %.3f s, "
                "GUI program %.3f s\n",
                kRounds, console, gui);
    std::printf("  engine %.3f s: ratio %.2fx to the console GET, %.2fx to the GUI GET (goal <= 1.3x)\n",
                engineMedian, engineMedian / console, engineMedian / gui);
    std::printf("  engine /NOFOCUS %.3f s: ratio %.2fx to the console GET, %.2fx to the GUI GET\n", silentMedian,
                silentMedian / console, silentMedian / gui);
    if (!idleEngine.empty()) {
        const double idleMedian = Median(idleTimes);
        std::printf("  of which starting and ending the engine (/NOFOCUS, empty Client Script) %.3f s "
                    "(%.2fx console, %.2fx GUI); the update check itself %.3f s\n",
                    idleMedian, idleMedian / console, idleMedian / gui, silentMedian - idleMedian);
    }
    return 0;
}
