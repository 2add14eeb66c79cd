#pragma once
// Whole text files: read with a 10 MB limit, split into lines at CR LF, and
// written either by appending only the new text or by replacing the file
// through a temporary file beside it, so a failed write keeps the old file.
#include <cstdint>
#include <string>
#include <vector>

namespace nb {

constexpr std::uint64_t kTextFileLimit = 10485760;  // a file of exactly this size is read

enum class TextFileRead { Read = 0, Missing = 1, CannotOpen = 2, TooLarge = 3 };

// Whether the file could be read, without reading it: Missing, CannotOpen
// (shared read, deny write) or TooLarge; Read when it could.
TextFileRead ProbeTextFile(const std::string& path);

// Reads in blocks of 8192 bytes, each taken up to its first zero byte. On
// failure the text is emptied.
TextFileRead ReadTextFile(const std::string& path, std::string& text);

// The text split at every CR LF; empty lines kept.
std::vector<std::string> SplitTextLines(const std::string& text);

// Appends to the end of the file, creating it when missing.
bool AppendTextFile(const std::string& path, const std::string& text);
// Writes a temporary file in the same folder and moves it over the target; a
// read-only target (or a folder) is refused.
bool ReplaceTextFile(const std::string& path, const std::string& text);

}  // namespace nb
