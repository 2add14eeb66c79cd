/*
 * Makes each TestFolder a new directory named after the process id and a counter, removes the
 * whole tree on destruction, and adds whole-file read and write helpers.
 */
#include "test_folder.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "core/text/strings.h"
#include "sys/file_system.h"

namespace nb::test {

TestFolder::TestFolder(const std::string& parent) {
    // Shared by every folder of this process; names already taken, for example by an earlier run,
    // are passed over by counting on.
    static int counter = 0;
    const std::string under = parent.empty() ? TempFolderPath() : parent;
    for (;;) {
        path_ = Format("%s\\nbtest_%lu_%d", under.c_str(), ::GetCurrentProcessId(), counter++);
        // A parent that cannot hold it ends the search; the test then finds no folder.
        if (CreateNewFolder(path_) != NewFolderResult::AlreadyExists) break;
    }
}

TestFolder::~TestFolder() { DeleteFolderTree(path_); }

std::string ReadWholeFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
    // Replaces any earlier contents; a path that cannot be opened writes nothing.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ToUpper(std::string text) { return ToUpperAscii(std::move(text)); }

}  // namespace nb::test
