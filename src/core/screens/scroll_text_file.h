#pragma once
// The text a scrolling text shows from a file: the file's contents, or the
// error text that says why the file could not be used.
#include <cstdint>
#include <string>

namespace nb {

// Files above this size are not read into a text control.
constexpr std::uint64_t kScrollingTextFileLimit = 16u * 1024u * 1024u;

std::string ReadScrollingTextFile(const std::string& path, std::uint64_t limit = kScrollingTextFileLimit);

}  // namespace nb
