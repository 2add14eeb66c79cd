/*
 * Reads a file whole into the text a scrolling text control shows. When the file is missing,
 * cannot be opened, exceeds the size limit or cannot be read, it returns an error text naming the
 * path instead.
 */
#include "core/screens/scroll_text_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace nb {

namespace {

// Only the first %s is replaced, and without printf, so a path holding % signs is copied as it is.
std::string ErrorText(const char* format, const std::string& path) {
    std::string text(format);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, path);
    return text;
}

}  // namespace

std::string ReadScrollingTextFile(const std::string& path, std::uint64_t limit) {
    if (path.empty()) return ErrorText("Error: The specified file: '%s' could not be found.", path);
    // Clearing errno means an ENOENT afterwards comes from this fopen. That is how a missing file
    // is told apart from one that exists but cannot be opened.
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        return ErrorText(errno == ENOENT ? "Error: The specified file: '%s' could not be found."
                                         : "Error: The specified file: '%s' could not be opened.",
                         path);
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        if (got > 0) {
            // The limit is checked before appending, so the text never exceeds it. A file of
            // exactly limit bytes is accepted.
            if (text.size() + got > limit) return ErrorText("Error: The specified file: '%s' is too large to read.", path);
            text.append(buffer, got);
        }
        // A short read means either end of file or an error, and ferror below tells them apart.
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get())) return ErrorText("Error: The specified file: '%s' could not be read.", path);
    return text;
}

}  // namespace nb
