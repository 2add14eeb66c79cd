/*
 * Helpers that run nbpack in-process with its output captured into strings, read files and built
 * data files back, and give each test its own temporary folder. RunTool calls RunNbpack directly,
 * so a test sees the exit code and both streams without a child process. ReadProject opens a data
 * file, extracts the project entry and parses it with the tool's class registry. It reports each
 * failure as a non-fatal test failure, so the test goes on.
 */
#include <algorithm>
#include "nbpack_test_support.h"

#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/project_entries.h"
#include "core/project/project_file.h"
#include "nbpack_command.h"
#include "project_registry.h"

namespace nbpack_test {

namespace fs = std::filesystem;

RunResult RunTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    RunResult result;
    // Both streams are passed by reference, and the returned int is the process-style exit code.
    result.exitCode = nbpack::RunNbpack(args, {out, err});
    result.out = out.str();
    result.err = err.str();
    return result;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps \r\n and other bytes exactly as stored.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nb::ProjectData ReadProject(const std::string& dataFile) {
    nb::DataFileReader reader;
    // EXPECT is used instead of ASSERT because gtest's ASSERT cannot return from a function that
    // returns a value.
    EXPECT_TRUE(reader.OpenFile(dataFile)) << dataFile;
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(reader.ExtractToMemory(nb::kProjectEntryName, bytes));
    nb::ProjectFileReadResult read = nb::ReadProjectFile(bytes, nbpack::ProjectClassRegistry());
    EXPECT_TRUE(read) << read.message;
    return read.project;
}

fs::path DemoProjectFolder() { return fs::path(NB_EXAMPLES_DIR) / "demo"; }

TempFolder::TempFolder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The test name plus a random number keeps runs of the same test from sharing a folder. "test"
    // is used outside a running test.
    const std::string name = std::string("nbpack_") + (test ? test->name() : "test") + "_" +
                             std::to_string(std::random_device{}());
    path_ = fs::temp_directory_path() / name;
    // Clears any leftover folder of the same name so the folder starts empty.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(path_, ignored);
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void CopyDemoProject(const fs::path& target) {
    fs::copy(DemoProjectFolder(), target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

int LineOfTextIn(const fs::path& file, const std::string& part) {
    const std::string text = ReadText(file);
    const std::size_t at = text.find(part);
    if (at == std::string::npos) return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace nbpack_test
