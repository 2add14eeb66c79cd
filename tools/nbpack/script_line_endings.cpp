/*
 * Turns each bare LF of a script into CR LF and leaves existing CR LF pairs alone: "a\nb\r\nc"
 * becomes "a\r\nb\r\nc".
 */
#include "script_line_endings.h"

namespace nbpack {

std::string ToStoredLineEndings(const std::string& scriptText) {
    std::string stored;
    stored.reserve(scriptText.size() + scriptText.size() / 16);
    for (std::size_t i = 0; i < scriptText.size(); ++i) {
        const char c = scriptText[i];
        if (c == '\n' && (i == 0 || scriptText[i - 1] != '\r')) stored += '\r';
        stored += c;
    }
    return stored;
}

}  // namespace nbpack
