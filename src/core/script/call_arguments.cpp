/*
 * Splits the argument text of DLL.CallFunction into pieces at commas outside double quotes, trims
 * each piece, and makes it a text or a 32-bit integer argument; ParseCallArguments does the
 * splitting and MakeArgument decides what each piece is.
 */
#include "core/script/call_arguments.h"

namespace nb {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsSpace(text[first])) ++first;
    while (last > first && IsSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// Unsigned arithmetic wraps, so any run of digits gives the number modulo 2^64
// and its low 32 bits are the number modulo 2^32, sign included.
std::uint32_t LeadingInteger(const std::string& piece) {
    size_t i = 0;
    bool negative = false;
    // Only one leading sign is taken, and a second sign or any other non-digit ends the number
    // with no digits read, so "--5" gives 0.
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
    std::uint64_t value = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) value = value * 10 + (piece[i] - '0');
    // Negating in unsigned 64 bits gives the two's complement, so "-1" ends as 0xFFFFFFFF after
    // the cast.
    if (negative) value = 0 - value;
    return static_cast<std::uint32_t>(value);
}

CallArgument MakeArgument(const std::string& raw) {
    const std::string piece = Trimmed(raw);
    CallArgument argument;
    if (piece.size() >= 2 && piece.front() == '"' && piece.back() == '"') {
        argument.isText = true;
        argument.text = piece.substr(1, piece.size() - 2);
    } else {
        argument.value = LeadingInteger(piece);
    }
    return argument;
}

}  // namespace

std::vector<CallArgument> ParseCallArguments(const std::string& text) {
    std::string list = text;
    while (!list.empty() && list.back() == ',') list.pop_back();
    list = Trimmed(list);
    std::vector<CallArgument> arguments;
    if (list.empty()) return arguments;
    std::string piece;
    bool inQuotes = false;
    for (char c : list) {
        if (c == '"') inQuotes = !inQuotes;
        if (c == ',' && !inQuotes) {
            arguments.push_back(MakeArgument(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    arguments.push_back(MakeArgument(piece));
    return arguments;
}

}  // namespace nb
