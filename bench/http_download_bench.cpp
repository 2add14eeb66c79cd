// HTTP.Download of 256 MB from the loopback server against a minimal WinINet
// loop (64 KiB reads into a file, no progress, no checks) over the same file,
// measured in the same run. Usage: http_download_bench <servers.txt as Z: path>
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "script/lua_engine.h"
#include "session/session.h"

namespace {

const unsigned kMegabytes = 256;
const char kFileName[] = "bench256.bin";

double Now() {
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Reads key=value lines and drops a trailing CR so that CRLF files parse. Each line is split at
// its first '=', lines without one are ignored, and a repeated key keeps its last value;
// "http=8080" yields values["http"] = "8080".
std::map<std::string, std::string> ReadServers(const char* path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

bool WriteServedFile(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 + 7);
    // 256 writes of one 1 MiB block give the 268,435,456-byte file that MinimalLoop checks for.
    for (unsigned i = 0; i < kMegabytes; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
    // This is the stream's state after all writes: false if any write failed, for example on a
    // full disk.
    return static_cast<bool>(out);
}

double MinimalLoop(const std::string& url, const std::string& target) {
    // The clock starts before InternetOpenA, so setting up the session and connection is timed as
    // well.
    const double start = Now();
    HINTERNET session = ::InternetOpenA("bench", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    HINTERNET file = ::InternetOpenUrlA(session, url.c_str(), nullptr, 0,
                                        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    HANDLE out = ::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::vector<char> block(64 * 1024);
    unsigned long long total = 0;
    DWORD got = 0, written = 0;
    // The loop stops when the URL failed to open, when a read fails, or when a read returns 0
    // bytes, which is the end of the body.
    while (file && ::InternetReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got) && got) {
        ::WriteFile(out, block.data(), got, &written, nullptr);
        total += got;
    }
    ::CloseHandle(out);
    ::InternetCloseHandle(file);
    ::InternetCloseHandle(session);
    const double seconds = Now() - start;
    // This only warns; a short download still returns its time.
    if (total != kMegabytes * 1048576ull) std::printf("minimal loop read %llu bytes\n", total);
    return seconds;
}

double EngineDownload(const std::string& url, int port, const std::string& target) {
    // A new session each round, created before the clock starts, so engine start-up is not timed.
    nb::Session session(std::make_unique<nb::LuaScriptHost>());
    session.ScriptEngine().SetGlobalBoolean("_SuppressErrorDialogs", true);
    std::string path;
    // Backslashes are doubled because the path goes into a single-quoted Lua string, where a
    // backslash starts an escape.
    for (char c : target) path += c == '\\' ? std::string("\\\\") : std::string(1, c);
    const std::string script = "HTTP.Download('" + url + "', '" + path + "', 0, 60, " + std::to_string(port) +
                               ")\r\nbenchError = Application.GetLastError()";
    const double start = Now();
    session.RunNamedScript(script, "Bench", "");
    const double seconds = Now() - start;
    // The script stores Application.GetLastError in benchError; a nonzero value is reported as a
    // failure.
    if (session.ScriptEngine().GetGlobalNumber("benchError") != 0)
        std::printf("HTTP.Download failed: %d\n", session.ScriptEngine().GetGlobalNumber("benchError"));
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: http_download_bench <servers.txt>\n");
        return 2;
    }
    auto servers = ReadServers(argv[1]);
    // The root read from servers.txt gets the Z: drive prefix, and its forward slashes are turned
    // into backslashes.
    std::string root = "Z:" + servers["root"];
    std::replace(root.begin(), root.end(), '/', '\\');
    // atoi gives 0 when the key is missing or not a number, and the check below treats 0 as no
    // server.
    const int port = std::atoi(servers["http"].c_str());
    const std::string served = root + "\\" + kFileName;
    if (port == 0 || !WriteServedFile(served)) {
        std::printf("no server or no room for the %u MB file\n", kMegabytes);
        return 1;
    }
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string target = std::string(temp) + "nb_bench_download.bin";
    // The URL uses the port text exactly as read, the same value that was parsed into port for the
    // script.
    const std::string url = "http://127.0.0.1:" + servers["http"] + "/" + kFileName;

    std::vector<double> minimal, engine;
    // The two downloads alternate within each of three rounds, both into the same target, which
    // CREATE_ALWAYS replaces each time.
    for (int round = 0; round < 3; ++round) {
        minimal.push_back(MinimalLoop(url, target));
        engine.push_back(EngineDownload(url, port, target));
    }
    ::DeleteFileA(target.c_str());
    ::DeleteFileA(served.c_str());
    std::sort(minimal.begin(), minimal.end());
    std::sort(engine.begin(), engine.end());
    // After sorting, index 1 is the median of three, and megabytes over seconds gives MB/s.
    const double minimalRate = kMegabytes / minimal[1];
    const double engineRate = kMegabytes / engine[1];
    std::printf("HTTP.Download of %u MB: %.1f MB/s; minimal WinINet loop (64 KiB reads): %.1f MB/s; "
                "ratio %.2fx (goal >= 0.90x)\n",
                kMegabytes, engineRate, minimalRate, engineRate / minimalRate);
    return 0;
}
