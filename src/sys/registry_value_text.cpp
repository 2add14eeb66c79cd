/*
 * Converts registry value data to and from the text form that scripts use. Each pair of functions
 * mirrors the other: hex bytes separated by single blanks, unsigned decimal, and multi-strings
 * joined with "|". The functions keep no state and report no errors; odd input gives shortened or
 * zero results instead.
 */
#include "sys/registry_value_text.h"

#include <cstdio>

#include "core/strings/numbers.h"

namespace nb {

std::string BinaryToText(const std::vector<unsigned char>& bytes) {
    std::string text;
    // Two hex digits plus the closing zero need only three characters. For example, {0x0A, 0xFF}
    // gives "0A FF".
    char piece[4];
    for (unsigned char byte : bytes) {
        std::snprintf(piece, sizeof piece, "%02X", byte);
        if (!text.empty()) text += ' ';
        text += piece;
    }
    return text;
}

std::vector<unsigned char> TextToBinary(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    std::vector<unsigned char> bytes;
    if (first == std::string::npos) return bytes;
    const std::string trimmed = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    size_t start = 0;
    // The condition admits the last piece: for "0A FF" the pieces are "0A" and then "FF", after
    // which start passes the end. A text of only blanks gives no bytes.
    while (start <= trimmed.size()) {
        size_t end = trimmed.find(' ', start);
        if (end == std::string::npos) end = trimmed.size();
        bytes.push_back(static_cast<unsigned char>(ParseHexNumber(trimmed.substr(start, end - start)) & 0xFF));
        start = end + 1;
    }
    return bytes;
}

std::uint32_t TextToDword(const std::string& text) {
    std::uint32_t value = 0;
    for (char c : text) {
        // "42abc" gives 42, and a text with no leading digit gives 0.
        if (c < '0' || c > '9') break;
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

std::string MultiStringToText(const std::vector<char>& block) {
    std::string text;
    bool firstPiece = true;
    size_t start = 0;
    // An empty string inside the block reads as the block's end: "a\0b\0\0" gives "a|b".
    while (start < block.size() && block[start] != '\0') {
        size_t end = start;
        while (end < block.size() && block[end] != '\0') ++end;
        if (!firstPiece) text += '|';
        text.append(block.data() + start, end - start);
        firstPiece = false;
        start = end + 1;
    }
    return text;
}

std::vector<char> TextToMultiString(const std::string& text) {
    std::vector<char> block;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('|', start);
        if (end == std::string::npos) end = text.size();
        block.insert(block.end(), text.begin() + static_cast<std::ptrdiff_t>(start),
                     text.begin() + static_cast<std::ptrdiff_t>(end));
        block.push_back('\0');
        if (end == text.size()) break;
        start = end + 1;
    }
    // The extra zero closes the list: "a|b" gives "a\0b\0\0", and the empty text gives two zeros.
    block.push_back('\0');
    return block;
}

}  // namespace nb
