#pragma once
// Texts for the ODBC installer functions. Several of them take a list of
// "key=value" pairs each ended by a NUL byte and the list by another; scripts
// write the separator as the two characters backslash and 0.
#include <optional>
#include <string>

namespace nb {

constexpr size_t kOdbcTextLimit = 1000;

// The text as the installer reads it: every "\0" turned into a NUL byte and
// NUL bytes after it up to the buffer's end, so a list is always ended twice.
// Nothing when the text is longer than kOdbcTextLimit characters.
std::optional<std::string> OdbcBuffer(const std::string& text);

// The engine's code for an installer error number (1 to 22 in the installer's
// numbering), the general ODBC failure for any other.
int OdbcInstallerErrorCode(long installerError);

}  // namespace nb
