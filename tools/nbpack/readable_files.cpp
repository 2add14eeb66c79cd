/*
 * Re-encodes the readable files of a dumped folder into UTF-8. It picks them by the .xml or .lua
 * ending of their relative path and leaves the bytes of every other file untouched.
 */
#include "readable_files.h"

#include <string>

#include "code_page.h"

namespace nbpack {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void ConvertReadableFilesToUtf8(std::vector<FolderFile>& files, int codePage) {
    for (FolderFile& file : files) {
        if (!EndsWith(file.relativePath, ".xml") && !EndsWith(file.relativePath, ".lua")) continue;
        const std::string utf8 = AnsiToUtf8(std::string(file.bytes.begin(), file.bytes.end()), codePage);
        file.bytes.assign(utf8.begin(), utf8.end());
    }
}

}  // namespace nbpack
