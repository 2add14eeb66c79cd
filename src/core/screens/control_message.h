#pragma once
// What a control tells its screen when the user does something to it, and the
// Lua text that hands it to the screen's "On Ctrl Message" script.
#include <cstdint>
#include <string>
#include <vector>

namespace nb {

// The values of e_MsgID.
enum ControlMessageId : std::int32_t {
    kCtrlMsgClick = 110,
    kCtrlMsgTextChanged = 115,
    kCtrlMsgSelectionChanged = 130,
    kCtrlMsgNavigateBegin = 140,
    kCtrlMsgDocumentComplete = 145,
    kCtrlMsgTimerTick = 150,
    kCtrlMsgScrolled = 155,
    kCtrlMsgScrolledToEnd = 160,
};

struct ControlMessageDetail {
    enum Kind : std::uint8_t { kString = 0, kBoolean = 1, kNumber = 2 };
    Kind kind = kString;
    std::string name;
    std::string value;  // strings already escaped for a Lua string literal
};

struct ControlMessage {
    int handled = 0;
    std::int32_t controlId = 0;  // 0 for the script timer
    std::int32_t messageId = 0;
    // Each detail goes to the front, so the list reads in reverse order of adding.
    std::vector<ControlMessageDetail> details;

    void AddString(const std::string& name, const std::string& text);
    void AddBoolean(const std::string& name, bool value);
    void AddNumber(const std::string& name, long long value);
};

// The text as the body of a double-quoted Lua string: backslash, quotes, CR LF,
// tab, bell and backspace in their short forms, and every other byte below 32
// (a lone CR or LF among them) as a decimal escape, so any text a user types
// makes a valid literal.
std::string EscapeForLuaString(const std::string& text);

// "local e_CtrlID=<id>; local e_MsgID=<msg>;" then "local e_Details=nil;" or
// "local e_Details={<name> = <value>;...};" with strings quoted.
std::string ControlMessagePreamble(const ControlMessage& message);

}  // namespace nb
