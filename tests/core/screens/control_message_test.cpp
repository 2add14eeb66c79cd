/*
 * Tests that ControlMessagePreamble turns a control message into a Lua preamble declaring
 * e_CtrlID, e_MsgID and e_Details. Also tests that EscapeForLuaString turns any byte string into
 * the body of a valid Lua string literal.
 */
#include <gtest/gtest.h>

#include "core/screens/control_message.h"

namespace nb {
namespace {

// Details are added as Index, Text, Selected, Checked and appear in the table last first. Strings
// are quoted and booleans are lower-case words.
TEST(ControlMessagePreamble, ListBoxClickReadsItsDetailsInReverseOrder) {
    ControlMessage message;
    message.controlId = 1400;
    message.messageId = kCtrlMsgClick;
    message.AddNumber("Index", 1);
    message.AddString("Text", "Item");
    message.AddBoolean("Selected", true);
    message.AddBoolean("Checked", false);
    EXPECT_EQ(ControlMessagePreamble(message),
              "local e_CtrlID=1400; local e_MsgID=110;local e_Details={Checked = false;Selected = true;"
              "Text = \"Item\";Index = 1;};");
}

TEST(ControlMessagePreamble, TimerTickHasNoDetails) {
    ControlMessage message;
    message.messageId = kCtrlMsgTimerTick;
    // With no details added, e_Details is nil, and an unset controlId appears as 0.
    EXPECT_EQ(ControlMessagePreamble(message), "local e_CtrlID=0; local e_MsgID=150;local e_Details=nil;");
}

TEST(ControlMessagePreamble, EveryTextBecomesAValidLiteral) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Backslash, quotes, a CR LF pair, tab, \a and \b get named escapes. A lone LF or CR and other
    // control bytes become three-digit decimal escapes, padded so that "cr\r1" gives \0131 and the
    // following digit 1 is not absorbed. Bytes at 0x80 and above pass through unchanged.
    const Case cases[] = {
        {"C:\\a \"b\" 'c'", "C:\\\\a \\\"b\\\" \\'c\\'"},
        {"one\r\ntwo\tthree", "one\\r\\ntwo\\tthree"},
        {"\a\b", "\\a\\b"},
        // A lone LF or CR, and other control bytes, used to break the preamble.
        {"line\nnext", "line\\010next"},
        {"cr\r1", "cr\\0131"},
        {"\x01\x1f", "\\001\\031"},
        {"\xe9t\xe9", "\xe9t\xe9"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeForLuaString(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace nb
