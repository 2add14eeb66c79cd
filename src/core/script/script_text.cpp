#include "core/script/script_text.h"

#include <cctype>
#include <string>

#include "core/text/strings.h"

namespace nb {

const char kNoReportError[] = "__NOREPORT__";

namespace {

bool EndsWith(const std::string& text, size_t end, const char* suffix) {
    const size_t length = std::char_traits<char>::length(suffix);
    return end >= length && text.compare(end - length, length, suffix) == 0;
}

}  // namespace

// error() with a level puts "<chunk>:<line>: " in front of the text, and a
// message that passes through pcall and error() again gets one more; the
// host's own form is "<location>, Line <line>: ". Whatever stands before the
// last position is taken as the chunk name of the first, so only the last
// needs its full shape; a name spans one line, as every chunk name does.
bool IsNoReportError(const std::string& message) {
    const size_t markerLength = std::char_traits<char>::length(kNoReportError);
    if (!EndsWith(message, message.size(), kNoReportError)) return false;
    size_t end = message.size() - markerLength;
    if (end == 0) return true;
    if (!EndsWith(message, end, ": ")) return false;
    end -= 2;
    const size_t digitsEnd = end;
    while (end > 0 && std::isdigit(static_cast<unsigned char>(message[end - 1]))) --end;
    if (end == digitsEnd) return false;
    if (EndsWith(message, end, ":"))
        end -= 1;
    else if (EndsWith(message, end, ", Line "))
        end -= 7;
    else
        return false;
    return end > 0 && message.find_first_of("\r\n") >= end;
}

std::string ComposeScript(const std::string& preamble, const std::string& name, const std::string& text) {
    return preamble + "--@@" + name + "\r\n" + text;
}

std::string LocationFromEventContext(const std::string& eventContext) {
    size_t arrow = eventContext.rfind('>');
    if (arrow != std::string::npos) {
        size_t start = arrow + 2;
        return start <= eventContext.size() ? eventContext.substr(start) : std::string();
    }
    return eventContext.empty() ? std::string("Unknown") : eventContext;
}

std::string FormatInterpreterError(const std::string& message, const std::string& eventContext) {
    if (message.size() <= 2 || message[0] != '[') return message;
    size_t bracket = message.find(']');
    if (bracket == std::string::npos || bracket + 2 > message.size()) return message;
    const std::string rest = message.substr(bracket + 2);  // skips "]:"
    size_t colon = rest.find(':');
    if (colon == std::string::npos || colon == 0) return message;
    for (size_t i = 0; i < colon; ++i)
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return message;
    if (colon > 9) return message;  // no sane script has a billion lines
    const int line = std::stoi(rest.substr(0, colon));
    size_t textStart = colon;
    while (textStart < rest.size() && (rest[textStart] == ':' || rest[textStart] == ' ')) ++textStart;
    return Format("%s, Line %d: %s", LocationFromEventContext(eventContext).c_str(), line - 1,
                  rest.substr(textStart).c_str());
}

std::vector<std::string> SplitScriptLines(const std::string& text) { return Split(text, "\r\n"); }

TracedLine TraceScriptLine(const std::string& composedText, int authorLine) {
    TracedLine traced;
    // Only the lines up to the one asked for are needed; the hook runs on every
    // line of hot loops, so stop splitting there.
    size_t start = 0;
    std::string markerLine, current;
    for (int index = 0;; ++index) {
        size_t end = composedText.find("\r\n", start);
        const std::string line =
            composedText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (index == 0) markerLine = line;
        if (index == authorLine) {
            current = line;
            break;
        }
        if (end == std::string::npos || authorLine < 0) break;
        start = end + 2;
    }
    size_t marker = markerLine.find("--@@");
    if (markerLine.size() > 4 && marker != std::string::npos) {
        traced.location = markerLine.substr(marker + 4);
        if (authorLine == 0) current = current.substr(0, current.find("--@@"));
    }
    traced.text = Trim(current);
    if (traced.location.empty()) traced.location = "Unknown";
    return traced;
}

}  // namespace nb
