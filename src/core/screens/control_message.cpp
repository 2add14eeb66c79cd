/*
 * Collects the details of a control message and renders them as Lua text that declares e_CtrlID,
 * e_MsgID and e_Details as locals. String details are escaped when they are added, so the preamble
 * only wraps them in double quotes. Boolean and number details are stored already in Lua literal
 * form.
 */
#include "core/screens/control_message.h"

#include <cstdio>

namespace nb {

void ControlMessage::AddString(const std::string& name, const std::string& text) {
    details.insert(details.begin(), ControlMessageDetail{ControlMessageDetail::kString, name, EscapeForLuaString(text)});
}

void ControlMessage::AddBoolean(const std::string& name, bool value) {
    details.insert(details.begin(), ControlMessageDetail{ControlMessageDetail::kBoolean, name, value ? "true" : "false"});
}

void ControlMessage::AddNumber(const std::string& name, long long value) {
    details.insert(details.begin(), ControlMessageDetail{ControlMessageDetail::kNumber, name, std::to_string(value)});
}

std::string EscapeForLuaString(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '"': escaped += "\\\""; break;
        case '\'': escaped += "\\'"; break;
        case '\t': escaped += "\\t"; break;
        case 7: escaped += "\\a"; break;
        case 8: escaped += "\\b"; break;
        case '\r':
            // A CR followed directly by an LF becomes the two short escapes and consumes both
            // bytes; a lone CR falls through to the decimal escape \013.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                escaped += "\\r\\n";
                ++i;
                break;
            }
            [[fallthrough]];
        default:
            if (c < 32) {
                // Three digits, so a digit that follows cannot join the escape.
                char code[8];
                // For example, a line feed, byte 10, becomes \010.
                std::snprintf(code, sizeof code, "\\%03u", static_cast<unsigned>(c));
                escaped += code;
            } else {
                escaped += static_cast<char>(c);
            }
        }
    }
    return escaped;
}

std::string ControlMessagePreamble(const ControlMessage& message) {
    std::string preamble = "local e_CtrlID=" + std::to_string(message.controlId) +
                           "; local e_MsgID=" + std::to_string(message.messageId) + ";";
    // With no details, e_Details is nil rather than an empty table.
    if (message.details.empty()) return preamble + "local e_Details=nil;";
    preamble += "local e_Details={";
    for (const ControlMessageDetail& detail : message.details) {
        preamble += detail.name + " = ";
        // Only string values get quotes; boolean and number values are already Lua literals.
        preamble += detail.kind == ControlMessageDetail::kString ? "\"" + detail.value + "\"" : detail.value;
        preamble += ";";
    }
    return preamble + "};";
}

}  // namespace nb
