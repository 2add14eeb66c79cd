// File.Copy moves 1 MiB at a time, reports every 8192 bytes and lets
// window messages run; the system's CopyFile is the baseline. Both copy the
// same files in the same run: one large file, then many small ones.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/text/strings.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "sys/file_system.h"

namespace {

// The large case is one 200 MiB file; the small case is 2000 files of 4096 bytes, about 7.8 MiB
// spread over many files.
constexpr unsigned long long kLargeBytes = 200ull * 1024 * 1024;
constexpr int kSmallCount = 2000;
constexpr int kSmallBytes = 4096;
// Three rounds make Median return the middle of three times.
constexpr int kRounds = 3;

double Now() {
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    // Counter ticks divided by ticks per second give seconds from an arbitrary origin, so only the
    // difference between two calls means anything.
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void WriteFileOfSize(const std::string& path, unsigned long long size) {
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31);
    for (unsigned long long done = 0; done < size;) {
        // Whole 1 MiB blocks are written and the last one is shortened: a 4096-byte file takes a
        // single write of 4096 bytes.
        const DWORD part = static_cast<DWORD>(std::min<unsigned long long>(block.size(), size - done));
        DWORD written = 0;
        ::WriteFile(file, block.data(), part, &written, nullptr);
        done += part;
    }
    ::CloseHandle(file);
}

double CopyFileBaseline(const std::string& sourceFolder, const std::string& pattern, const std::string& target) {
    // The target folder is created before the clock starts, as in FileCopyAction, so neither time
    // includes creating it.
    nb::CreateFolderPath(target);
    const double start = Now();
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA((sourceFolder + "\\" + pattern).c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // Folders that match the pattern are skipped; only files are copied.
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            ::CopyFileA((sourceFolder + "\\" + data.cFileName).c_str(), (target + "\\" + data.cFileName).c_str(),
                        FALSE);
        } while (::FindNextFileA(find, &data));
        ::FindClose(find);
    }
    return Now() - start;
}

double FileCopyAction(nb::Session& session, const std::string& sourceFolder, const std::string& pattern,
                      const std::string& target) {
    nb::CreateFolderPath(target);
    // The long-bracket strings [[...]] keep the Windows backslashes literal inside Lua.
    const std::string script = "File.Copy([[" + sourceFolder + "\\" + pattern + "]], [[" + target + "\\]])\r\n" +
                               "e = Application.GetLastError()";
    // The timed span covers compiling and running the two-line script as well as the copy itself.
    const double start = Now();
    session.RunNamedScript(script, "Bench", "");
    const double seconds = Now() - start;
    if (session.ScriptEngine().GetGlobalString("e") != "0")
        std::printf("File.Copy failed: %s\n", session.ScriptEngine().GetGlobalString("e").c_str());
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Compare(nb::Session& session, const char* label, const std::string& root, const std::string& folder,
             const std::string& pattern, double megabytes) {
    std::vector<double> baseline, action;
    for (int round = 0; round < kRounds; ++round) {
        baseline.push_back(CopyFileBaseline(folder, pattern, root + "\\out_copyfile"));
        // Baseline and action alternate within each round, so both meet the same machine state.
        action.push_back(FileCopyAction(session, folder, pattern, root + "\\out_action"));
        // Both outputs are deleted after every round, so each copy writes into an empty folder.
        nb::DeleteFolderTree(root + "\\out_copyfile");
        nb::DeleteFolderTree(root + "\\out_action");
    }
    const double b = Median(baseline), a = Median(action);
    std::printf("file copy, %s: CopyFile %.3f s (%.0f MB/s), File.Copy %.3f s (%.0f MB/s), throughput ratio %.2fx "
                "(goal >= 0.9x)\n",
                label, b, megabytes / b, a, megabytes / a, b / a);
}

}  // namespace

int main() {
    // The process id in the folder name keeps runs that happen at the same time apart.
    const std::string root = nb::TempFolderPath() + nb::Format("\\nb_copy_bench_%lu", ::GetCurrentProcessId());
    nb::CreateFolderPath(root + "\\large");
    nb::CreateFolderPath(root + "\\small");
    WriteFileOfSize(root + "\\large\\big.bin", kLargeBytes);
    for (int i = 0; i < kSmallCount; ++i) WriteFileOfSize(root + nb::Format("\\small\\f%04d.bin", i), kSmallBytes);

    nb::Session session(std::make_unique<nb::LuaScriptHost>());
    session.ScriptEngine().SetGlobalBoolean("_SuppressErrorDialogs", true);
    Compare(session, "one 200 MB file", root, root + "\\large", "big.bin", kLargeBytes / 1048576.0);
    // 2000 × 4096 / 1048576 is about 7.81 MiB.
    Compare(session, "2000 x 4 KB files", root, root + "\\small", "*.bin", kSmallCount * kSmallBytes / 1048576.0);
    nb::DeleteFolderTree(root);
    return 0;
}
