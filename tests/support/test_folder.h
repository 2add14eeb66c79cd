#pragma once
// Scratch state for one test: a fresh folder under the temporary folder (or
// under a parent of the test's choosing), deleted with everything in it when
// the test ends.
#include <string>

namespace nb::test {

class TestFolder {
public:
    TestFolder() : TestFolder(std::string()) {}
    explicit TestFolder(const std::string& parent);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& content);
std::string ToUpper(std::string text);

}  // namespace nb::test
