/*
 * Encodes bytes as standard Base64 with optional CR LF line breaks, and decodes Base64 text back
 * into bytes or an error held in a CryptoResult. Encoding packs each three bytes into a 24-bit
 * group and emits four 6-bit alphabet indices. Decoding looks each character up in a 256-entry
 * reverse table built once from the same alphabet and gathers four values back into a group. It
 * deals with a short last group and its padding after the loop.
 */
#include "core/crypto/base64.h"

#include <array>

namespace nb {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

std::array<std::int8_t, 256> MakeReverseAlphabet() {
    std::array<std::int8_t, 256> reverse{};
    reverse.fill(kNotInAlphabet);
    // Every byte outside the 64 alphabet characters keeps kNotInAlphabet; this includes '=', which
    // the decoder handles before the lookup.
    for (int i = 0; i < 64; ++i) reverse[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return reverse;
}

bool IsSkippedWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

}  // namespace

std::string Base64Encode(const std::uint8_t* data, std::size_t size, std::size_t lineLength) {
    // Four characters for each started group of three bytes: 5 bytes give (5+2)/3*4 = 8.
    const std::size_t characters = (size + 2) / 3 * 4;
    // Breaks fall only between lines, never after the last one: 76 characters at length 76 need
    // none, and 77 need one.
    const std::size_t lineBreaks = lineLength == 0 || characters == 0 ? 0 : (characters - 1) / lineLength;
    std::string text;
    text.reserve(characters + 2 * lineBreaks);
    std::size_t lineUsed = 0;
    auto put = [&](char c) {
        // The break is written just before the next character, so a text that exactly fills its
        // last line does not end in CR LF.
        if (lineLength != 0 && lineUsed == lineLength) {
            text += "\r\n";
            lineUsed = 0;
        }
        text += c;
        ++lineUsed;
    };

    for (std::size_t i = 0; i < size; i += 3) {
        const std::size_t count = size - i < 3 ? size - i : 3;
        // A short last group is zero-filled. One byte yields two characters and "==", and two
        // bytes yield three characters and "=".
        std::uint32_t group = std::uint32_t{data[i]} << 16;
        if (count > 1) group |= std::uint32_t{data[i + 1]} << 8;
        if (count > 2) group |= data[i + 2];
        put(kAlphabet[group >> 18]);
        put(kAlphabet[(group >> 12) & 63]);
        put(count > 1 ? kAlphabet[(group >> 6) & 63] : '=');
        put(count > 2 ? kAlphabet[group & 63] : '=');
    }
    return text;
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes, std::size_t lineLength) {
    return Base64Encode(bytes.data(), bytes.size(), lineLength);
}

CryptoResult Base64Decode(std::string_view text) {
    static const std::array<std::int8_t, 256> reverse = MakeReverseAlphabet();

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t group = 0;
    std::size_t inGroup = 0;    // alphabet characters of the current group
    std::size_t padding = 0;    // "=" seen so far; once one is seen, only "=" may follow
    bool malformed = false;

    for (const char c : text) {
        if (IsSkippedWhiteSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::int8_t value = reverse[static_cast<unsigned char>(c)];
        if (value == kNotInAlphabet) return CryptoResult::Fail(ECryptoError::kInvalidBase64String);
        // An alphabet character after any '=' is only noted here rather than failing at once, so
        // the failure code comes out as kBase64DecodingFailed.
        if (padding != 0) malformed = true;
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (++inGroup == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            inGroup = 0;
        }
    }

    if (malformed || inGroup == 1) return CryptoResult::Fail(ECryptoError::kBase64DecodingFailed);
    // Padding must top up a group of two or three characters to exactly four, so "QQ=" fails.
    // "QUJD=" also fails, because its last group is already complete.
    if (padding != 0 && (inGroup < 2 || inGroup + padding != 4)) return CryptoResult::Fail(ECryptoError::kBase64DecodingFailed);
    // Leftover characters hold 12 or 18 bits, whose low 4 or 2 bits are unused. "QQ==" gives group
    // 16<<6|16 = 1040, and 1040 >> 4 = 65 is one byte.
    if (inGroup == 2) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (inGroup == 3) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return CryptoResult::Ok(std::move(bytes));
}

}  // namespace nb
