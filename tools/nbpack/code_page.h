#pragma once
// The project's texts are 8-bit strings in an ANSI code page; the files a
// publisher edits (project.xml, server.xml, scripts) are UTF-8. These two
// conversions are the only place where one becomes the other.
#include <cstddef>
#include <string>

namespace nbpack {

// The code page of a project that names none: Western European, what the
// engine's texts are written in on most systems.
inline constexpr int kDefaultCodePage = 1252;

bool IsSupportedCodePage(int codePage);
// For messages: the code pages nbpack converts ("1252").
const char* SupportedCodePagesText();

// Every byte becomes a character. The bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D in 1252) become the C1 control characters
// of the same number, as Windows maps them, so that they come back
// unchanged. `codePage` must be supported.
std::string AnsiToUtf8(const std::string& ansi, int codePage);

struct AnsiConversion {
    bool ok = true;
    std::size_t offset = 0;  // into the UTF-8 text: the first character that failed
    std::string message;     // why, e.g. "\"✓\" (U+2713) is not in code page 1252"
};

// UTF-8 into the code page, character by character; stops at the first
// character the code page cannot hold or the first byte that is not UTF-8.
AnsiConversion Utf8ToAnsi(const std::string& utf8, int codePage, std::string& ansi);

}  // namespace nbpack
