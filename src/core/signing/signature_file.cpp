/*
 * Writes and parses the text signature file that sits beside a server file, and formats UTC times
 * for the log. A signer calls WriteSignatureHeader, signs that header followed by the server file,
 * stores the signature, then calls WriteSignatureFile. ParseSignatureFile reverses this, keeping
 * the header text byte for byte for verification.
 */
#include "core/signing/signature_file.h"

#include <cstdio>

#include "core/strings/numbers.h"

namespace nb {

namespace {

// Only A to Z are folded, so other bytes must match exactly.
bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Splits the text into lines ending in LF (a CR before it is refused: the
// header is signed byte for byte, so it has one form only).
std::vector<std::string_view> Lines(std::string_view text, bool& wholeLines) {
    // Text that does not end in LF makes its last piece a partial line, and `wholeLines` false.
    // Empty text gives no lines and `wholeLines` true.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            wholeLines = false;
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    wholeLines = true;
    return lines;
}

// The name is case sensitive and must be followed by exactly ": ". For example, "Serial: 42"
// yields "42".
bool TakeField(std::string_view line, std::string_view name, std::string_view& value) {
    if (line.size() < name.size() + 2 || line.substr(0, name.size()) != name || line[name.size()] != ':' ||
        line[name.size() + 1] != ' ')
        return false;
    value = line.substr(name.size() + 2);
    return true;
}

// The value is size, hex digest and name, split at the first two spaces. The name may hold spaces,
// and a trailing space after the digest is refused. The digest must be exactly 64 hex digits.
bool ParsePayload(std::string_view value, SignedPayload& payload) {
    const std::size_t space1 = value.find(' ');
    if (space1 == std::string_view::npos) return false;
    const std::size_t space2 = value.find(' ', space1 + 1);
    if (space2 == std::string_view::npos || space2 + 1 >= value.size()) return false;
    return ParseDecimalDigits(value.substr(0, space1), payload.size) &&
           DecodeHexText(value.substr(space1 + 1, space2 - space1 - 1), payload.sha256.data(), 32) &&
           !(payload.name = std::string(value.substr(space2 + 1))).empty();
}

}  // namespace

// The first payload whose name matches wins.
const SignedPayload* SignatureFile::FindPayload(const std::string& name) const {
    for (const SignedPayload& payload : payloads) {
        if (EqualIgnoringAsciiCase(payload.name, name)) return &payload;
    }
    return nullptr;
}

// The header is kept in `file`, and WriteSignatureFile reuses that stored text. Fields changed
// after this call therefore do not appear in the written file.
std::string WriteSignatureHeader(SignatureFile& file) {
    std::string text = std::string(kSignatureFirstLine) + "\n";
    text += "Project: " + file.projectId + "\n";
    text += "Serial: " + std::to_string(file.serial) + "\n";
    text += "Expires: " + std::to_string(file.expires) + "\n";
    text += "Key: " + file.keyId + "\n";
    for (const SignedPayload& payload : file.payloads) {
        text += "Payload: " + std::to_string(payload.size) + " " + HexText(payload.sha256.data(), 32) + " " +
                payload.name + "\n";
    }
    file.header = text;
    return text;
}

std::string WriteSignatureFile(const SignatureFile& file) {
    // The 64 signature bytes become 128 lowercase hex digits.
    return file.header + "Signature: " + HexText(file.signature.data(), file.signature.size()) + "\n";
}

bool ParseSignatureFile(std::string_view text, SignatureFile& file, std::string& error) {
    file = SignatureFile{};
    bool wholeLines = false;
    const std::vector<std::string_view> lines = Lines(text, wholeLines);
    // The minimum of 6 lines is the five fixed lines plus the signature line. Payload lines are
    // optional.
    if (!wholeLines || lines.size() < 6 || lines[0] != kSignatureFirstLine) {
        error = "not a signature file";
        return false;
    }
    std::string_view value;
    std::uint64_t number = 0;
    if (!TakeField(lines[1], "Project", value) || value.empty()) {
        error = "no project line";
        return false;
    }
    file.projectId = std::string(value);
    if (!TakeField(lines[2], "Serial", value) || !ParseDecimalDigits(value, file.serial)) {
        error = "no serial line";
        return false;
    }
    // Values above INT64_MAX are refused so the cast below keeps the value.
    if (!TakeField(lines[3], "Expires", value) || !ParseDecimalDigits(value, number) || number > INT64_MAX) {
        error = "no expiry line";
        return false;
    }
    file.expires = static_cast<std::int64_t>(number);
    // Only the length of 16 is checked here. An id that is not hex later fails to match any key.
    if (!TakeField(lines[4], "Key", value) || value.size() != 16) {
        error = "no key line";
        return false;
    }
    file.keyId = std::string(value);
    std::size_t i = 5;
    // Every line between the key line and the last line must be a payload line. The last line must
    // be the signature.
    for (; i + 1 < lines.size(); ++i) {
        SignedPayload payload;
        if (!TakeField(lines[i], "Payload", value) || !ParsePayload(value, payload)) {
            error = "line " + std::to_string(i + 1) + " is not a payload line";
            return false;
        }
        file.payloads.push_back(payload);
    }
    if (!TakeField(lines[i], "Signature", value) || !DecodeHexText(value, file.signature.data(), 64)) {
        error = "the last line is not the signature";
        return false;
    }
    // The lines are views into `text`, so this pointer difference is the offset where the
    // signature line starts. The header therefore covers every byte before it, including the LF of
    // the last payload line.
    const std::size_t headerSize = static_cast<std::size_t>(lines[i].data() - text.data());
    file.header = std::string(text.substr(0, headerSize));
    return true;
}

std::string UtcTimeText(std::int64_t seconds) {
    // Days to a civil date (proleptic Gregorian), so no time zone or C
    // library range gets in the way.
    std::int64_t days = seconds / 86400;
    // Floor division for times before 1970. For example, -1 gives day -1 with a rest of 86399,
    // which reads as 1969-12-31 23:59:59.
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // The shift counts days from 0000-03-01, so each year runs from March and the leap day falls
    // at its end. For example, 0 seconds gives era 4, day of era 135080, year of era 369, day of
    // year 306 and mp 10, which reads as 1970-01-01.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    // The buffer is wide enough for any 64-bit year.
    char text[160];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld UTC", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

}  // namespace nb
