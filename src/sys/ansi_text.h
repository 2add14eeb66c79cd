#pragma once
// The engine keeps its texts in the system code page; Unicode-only
// interfaces (COM, CNG, Unicode windows) take and give wide texts.
#include <string>

namespace nb {

std::wstring AnsiToWide(const std::string& text);
// "" for a null text.
std::string WideToAnsi(const wchar_t* text);

}  // namespace nb
