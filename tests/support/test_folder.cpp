#include "test_folder.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "core/text/strings.h"
#include "sys/file_system.h"

namespace nb::test {

TestFolder::TestFolder() {
    static int counter = 0;
    for (;;) {
        path_ = Format("%s\\nbtest_%lu_%d", TempFolderPath().c_str(), ::GetCurrentProcessId(), counter++);
        if (CreateNewFolder(path_) == NewFolderResult::Created) break;
    }
}

TestFolder::~TestFolder() { DeleteFolderTree(path_); }

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ToUpper(std::string text) { return ToUpperAscii(std::move(text)); }

}  // namespace nb::test
