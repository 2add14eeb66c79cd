// An update check that finds nothing to do (engine start, the server file
// from the loopback HTTP server, its Server Script, exit) against a program
// that only GETs the same file, both started as processes in the same run.
// Usage: update_check_bench <engine.exe> <wininet_get.exe> <server file URL> [<idle engine.exe>]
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
    if (argc < 4) {
        std::fprintf(stderr, "usage: update_check_bench <engine.exe> <wininet_get.exe> <url>\n");
        return 2;
    }
    // On Windows the desktop is always there. Under Wine its process starts
    // with the first program that needs it and ends a moment after the last
    // one, so every engine run would pay for starting it. Holding the desktop
    // here keeps it up for the whole run, for all three programs alike.
    ::GetDesktopWindow();
    const std::string engine = std::string("\"") + argv[1] + "\"";
    const std::string baseline = std::string("\"") + argv[2] + "\" \"" + argv[3] + "\"";
    // With "/NOFOCUS" the main window is never shown; both figures are printed.
    const std::string silentEngine = engine + " /NOFOCUS";
    const std::string idleEngine = argc > 4 ? std::string("\"") + argv[4] + "\" /NOFOCUS" : std::string();
    std::vector<double> engineTimes, silentTimes, baselineTimes, idleTimes;
    for (int round = 0; round < kRounds; ++round) {
        const double a = TimeProcess(baseline);
        const double b = TimeProcess(engine);
        const double c = TimeProcess(silentEngine);
        const double d = idleEngine.empty() ? 0.0 : TimeProcess(idleEngine);
        if (a < 0 || b < 0 || c < 0 || d < 0) return 1;
        baselineTimes.push_back(a);
        engineTimes.push_back(b);
        silentTimes.push_back(c);
        idleTimes.push_back(d);
    }
    const double baselineMedian = Median(baselineTimes);
    const double engineMedian = Median(engineTimes);
    const double silentMedian = Median(silentTimes);
    std::printf("update check, no update needed (median of %d): one WinINet GET %.3f s; engine %.3f s, "
                "ratio %.2fx; engine /NOFOCUS %.3f s, ratio %.2fx (goal <= 1.3x)\n",
                kRounds, baselineMedian, engineMedian, engineMedian / baselineMedian, silentMedian,
                silentMedian / baselineMedian);
    if (!idleEngine.empty()) {
        const double idleMedian = Median(idleTimes);
        std::printf("  of which starting and ending the engine (/NOFOCUS, empty Client Script) %.3f s, "
                    "ratio %.2fx; the update check itself %.3f s, ratio %.2fx\n",
                    idleMedian, idleMedian / baselineMedian, silentMedian - idleMedian,
                    (silentMedian - idleMedian) / baselineMedian);
    }
    return 0;
}
