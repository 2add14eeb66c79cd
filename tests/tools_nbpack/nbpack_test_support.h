#pragma once
// Helpers of the nbpack tests: running a command with captured output, a
// temporary folder per test, and the example project's location.
#include <filesystem>
#include <string>
#include <vector>

#include "core/project/project_data.h"

namespace nbpack_test {

struct RunResult {
    int exitCode = 0;
    std::string out;
    std::string err;
};

RunResult RunTool(const std::vector<std::string>& args);

std::filesystem::path DemoProjectFolder();

// A fresh, empty folder for this test, removed when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

private:
    std::filesystem::path path_;
};

void WriteText(const std::filesystem::path& path, const std::string& text);
// A file's bytes as they are; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);
// The project a data file holds; a test failure when it cannot be read.
nb::ProjectData ReadProject(const std::string& dataFile);
// A copy of the demo project in `target`.
void CopyDemoProject(const std::filesystem::path& target);
// The 1-based line of a file where `part` first starts; 0 when it is not
// there. Tests that break a copy of the demo find their lines with it, so
// they hold when the demo grows.
int LineOfTextIn(const std::filesystem::path& file, const std::string& part);

}  // namespace nbpack_test
