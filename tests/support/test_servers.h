#pragma once
// The loopback servers CTest starts for these tests (tests/servers): their
// ports and the document root that HTTP, HTTPS and FTP serve. A test writes
// the files it wants served into the root and names them in its URLs.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace nb::test {

struct TestServers {
    int http = 0, https = 0, ftp = 0, proxy = 0;
    std::string root;  // the document root as this program sees it (Z:\...)

    bool Loaded() const { return http != 0; }
    std::string Http(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(http) + path; }
    // HTTPS needs the name the test certificate was made for.
    std::string Https(const std::string& path) const { return "https://localhost:" + std::to_string(https) + path; }
    std::string Ftp(const std::string& path) const { return "ftp://127.0.0.1:" + std::to_string(ftp) + path; }
    std::string RootPath(const std::string& name) const {
        std::string path = root + "\\" + name;
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    }
    // Test programs run side by side and may serve the same file: a file that
    // already holds the bytes is left alone, and a new one replaces the old
    // in one step, so a server never sends a half-written file.
    void WriteRootFile(const std::string& name, const std::string& bytes) const {
        const std::string path = RootPath(name);
        {
            std::ifstream in(path, std::ios::binary);
            if (in && std::string(std::istreambuf_iterator<char>(in), {}) == bytes) return;
        }
        const std::string scratch = path + "." + std::to_string(::GetCurrentProcessId()) + ".part";
        std::ofstream(scratch, std::ios::binary) << bytes;
        ::MoveFileExA(scratch.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
};

// Read once from the file the start script writes (NB_TEST_SERVERS_FILE).
inline const TestServers& Servers() {
    static const TestServers servers = [] {
        TestServers s;
        std::ifstream in(NB_TEST_SERVERS_FILE);
        std::map<std::string, std::string> values;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t eq = line.find('=');
            if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        auto port = [&](const char* key) { return values.count(key) ? std::stoi(values[key]) : 0; };
        s.http = port("http");
        s.https = port("https");
        s.ftp = port("ftp");
        s.proxy = port("proxy");
        s.root = "Z:" + values["root"];
        for (char& c : s.root)
            if (c == '/') c = '\\';
        return s;
    }();
    return servers;
}

// At the start of a test that needs the servers.
#define NB_REQUIRE_SERVERS()                                                                          \
    ASSERT_TRUE(::nb::test::Servers().Loaded())                                                      \
        << "the test servers are not running: run the tests through ctest, or start "              \
           "tests/servers/start.sh <build>/test-servers first"
}  // namespace nb::test
