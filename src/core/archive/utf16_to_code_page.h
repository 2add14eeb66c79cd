#pragma once

#include <string>
#include <string_view>

namespace nb {

// Turns UTF-16 code units from the archive into the 8-bit code page the
// rest of the engine works in. The portable version keeps units below 0x100
// as the byte of the same value (Latin-1) and writes '?' for anything else;
// a surrogate pair is one character and so becomes a single '?'.
// This is the one place to swap for a real code-page conversion; the reader
// also accepts another converter (ArchiveReader::SetUtf16Converter).
std::string ConvertUtf16ToCodePage(std::u16string_view units);

}  // namespace nb
