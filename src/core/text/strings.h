#pragma once
// Small text helpers shared by every layer. Texts are narrow strings in the
// system code page; case folding here touches ASCII letters only, which is what
// switch names, keys and identifiers need.
#include <cstdarg>
#include <string>
#include <vector>

namespace nb {

std::string ToUpperAscii(std::string text);
bool EqualsNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// White space is blank, tab, CR and LF.
std::string Trim(const std::string& text);
std::string TrimRightChars(std::string text, const std::string& chars);

// printf-style formatting into a std::string. The format must be a literal of
// ours: translated or outside text is never used as a format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

// Splits at every occurrence of the separator; empty pieces are kept.
std::vector<std::string> Split(const std::string& text, const std::string& separator);

// Replaces every non-overlapping occurrence, left to right.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

// The text after the last backslash (the whole text when there is none).
std::string FileNamePart(const std::string& path);
// The text before the last backslash, with trailing backslashes removed ("" when none).
std::string FolderPart(const std::string& path);

}  // namespace nb
