#include "core/script/script_text.h"

#include <cctype>

#include "core/text/strings.h"

namespace nb {

const char kNoReportError[] = "__NOREPORT__";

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
