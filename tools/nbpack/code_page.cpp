/*
 * Converts between code page 1252 bytes and UTF-8. A table covers bytes 0x80 to 0x9F and every
 * other byte is its own character; the reverse search gives back the byte, so bytes turned into
 * UTF-8 and back come out the same. UTF-8 is encoded and decoded by hand, and a failure reports an
 * offset and a message.
 */
#include "code_page.h"

#include <cstdint>
#include <cstdio>

namespace nbpack {
namespace {

// Code page 1252 from 0x80 to 0x9F; every other byte is the Unicode
// character of the same number. The five undefined bytes keep their number.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

std::uint32_t CharacterOfByte(unsigned char byte) {
    // For example, 0x41 and 0xE9 come out as themselves; only the 32 bytes from 0x80 use the
    // table.
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
}

// The byte of a character, or -1 when code page 1252 has none.
int ByteOfCharacter(std::uint32_t character) {
    // Characters below 0x80 and from 0xA0 to 0xFF are their own byte; anything else is searched
    // for in the table, one entry at a time.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<int>(character);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == character) return 0x80 + i;
    }
    return -1;
}

void AppendUtf8(std::uint32_t character, std::string& out) {
    // Characters here come from CharacterOfByte and stay below 0x10000, so three bytes at most are
    // written. For example, 0xE9 becomes 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// Decodes one UTF-8 character at `at`; its length, or 0 when the bytes there
// are not UTF-8 (overlong forms and surrogates included).
std::size_t DecodeUtf8(const std::string& text, std::size_t at, std::uint32_t& character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (first < 0x80) {
        character = first;
        return 1;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2, character = first & 0x1F, minimum = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, character = first & 0x0F, minimum = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, character = first & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text fails instead of reading past it.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        character = (character << 6) | (byte(at + i) & 0x3F);
    }
    // The minimum rejects overlong forms: 0xC0 0x80 decodes to 0, which is below 0x80, so it
    // fails.
    if (character < minimum || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return 0;
    return length;
}

std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    // Pads with zeros up to `digits`; wider values print in full, so Hex(0x2713, 4) gives "2713".
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

}  // namespace

bool IsSupportedCodePage(int codePage) { return codePage == 1252; }

const char* SupportedCodePagesText() { return "1252"; }

std::string AnsiToUtf8(const std::string& ansi, int /*codePage*/) {
    std::string utf8;
    // Bytes from 0x80 upward take two or three UTF-8 bytes, so this reserve is only a starting
    // size.
    utf8.reserve(ansi.size() + ansi.size() / 8);
    for (const char c : ansi) AppendUtf8(CharacterOfByte(static_cast<unsigned char>(c)), utf8);
    return utf8;
}

AnsiConversion Utf8ToAnsi(const std::string& utf8, int codePage, std::string& ansi) {
    ansi.clear();
    ansi.reserve(utf8.size());
    // `at` moves on by the decoded length, so the offset of a failure is where a character starts
    // in the UTF-8 text.
    for (std::size_t at = 0; at < utf8.size();) {
        std::uint32_t character = 0;
        const std::size_t length = DecodeUtf8(utf8, at, character);
        if (length == 0) {
            // `ansi` keeps whatever was converted before the failure.
            return {false, at, "the byte 0x" + Hex(static_cast<unsigned char>(utf8[at]), 2) +
                                   " is not UTF-8 (save the file as UTF-8)"};
        }
        const int byte = ByteOfCharacter(character);
        if (byte < 0) {
            return {false, at, "\"" + utf8.substr(at, length) + "\" (U+" + Hex(character, 4) +
                                   ") is not in code page " + std::to_string(codePage)};
        }
        ansi += static_cast<char>(byte);
        at += length;
    }
    return {};
}

}  // namespace nbpack
