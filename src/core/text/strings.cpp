/*
 * Holds the engine's ASCII-only case folding, trimming, printf formatting into std::string,
 * splitting and replacing, and backslash path splitting. The functions keep no state and return
 * new strings.
 */
#include "core/text/strings.h"

#include <cstdio>

namespace nb {

namespace {
// Bytes outside a to z pass unchanged, including every byte of 0x80 and above.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string ToUpperAscii(std::string text) {
    for (char& c : text) c = UpperAscii(c);
    return text;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    // An all-blank text leaves begin equal to end, which gives an empty string.
    return text.substr(begin, end - begin);
}

std::string TrimRightChars(std::string text, const std::string& chars) {
    while (!text.empty() && chars.find(text.back()) != std::string::npos) text.pop_back();
    return text;
}

std::string FormatV(const char* format, va_list args) {
    // The first vsnprintf consumes its va_list, so the measuring call works on a copy and the
    // original is kept for the real write.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero means empty output and a negative value means an encoding failure; both give an empty
    // string.
    if (needed <= 0) return std::string();
    // One extra byte holds the terminator that vsnprintf writes. For "%d" with 42, needed is 2 and
    // the buffer is 3; the resize then leaves "42".
    std::string out(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), format, args);
    out.resize(static_cast<size_t>(needed));
    return out;
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = FormatV(format, args);
    va_end(args);
    return out;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    for (;;) {
        size_t hit = text.find(separator, start);
        if (hit == std::string::npos) break;
        parts.push_back(text.substr(start, hit - start));
        start = hit + separator.size();
    }
    // The piece after the last separator is always added. So "a,,b," split at "," gives "a", "",
    // "b" and "", and an empty text gives one empty piece.
    parts.push_back(text.substr(start));
    return parts;
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t hit = text.find(from, start);
        if (hit == std::string::npos) break;
        out.append(text, start, hit - start);
        out += to;
        // Searching resumes after the match, so replacement text is never searched again: "aaa"
        // with "aa" replaced by "b" gives "ba".
        start = hit + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

std::string FileNamePart(const std::string& path) {
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string& path) {
    size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return std::string();
    // For "C:\a\\b" the cut gives "C:\a\", which is trimmed to "C:\a"; "C:\f.txt" gives "C:".
    return TrimRightChars(path.substr(0, slash), "\\");
}

}  // namespace nb
