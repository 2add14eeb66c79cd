// One custom screen stated byte by byte, independently of the writer: the
// writer must produce exactly these bytes and the reader must rebuild the
// screen from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../archive/archive_test_support.h"
#include "core/archive/archive_read_result.h"
#include "core/screens/control_types.h"
#include "core/screens/custom_screen_type.h"
#include "screen_test_support.h"

namespace nb::screen_test {
namespace {

using archive_test::ByteBuilder;

// A string under 255 characters: a length byte and the characters.
ByteBuilder& Str(ByteBuilder& bytes, std::string_view text) {
    return bytes.U8(static_cast<std::uint8_t>(text.size())).Text(text);
}

// The tag and description of a class met for the first time (schema 1).
ByteBuilder& NewClass(ByteBuilder& bytes, std::string_view name) {
    return bytes.U16(0xFFFF).U16(1).U16(static_cast<std::uint16_t>(name.size())).Text(name);
}

void FooterButton(ByteBuilder& bytes, std::uint32_t id, std::int32_t tabOrder) {
    bytes.U32(1).U32(1).U32(id).U32(1).U32(1).U32(static_cast<std::uint32_t>(tabOrder));  // common part
    bytes.U32(1).U32(1);                                                                  // version, footer flag
}

void Event(ByteBuilder& bytes, std::string_view args, std::string_view name, std::string_view script) {
    bytes.U32(1);
    Str(bytes, args);
    Str(bytes, name);
    Str(bytes, script);
}

void DefaultStyle(ByteBuilder& bytes) {
    bytes.U32(1).U32(0);                             // version, system colours
    for (int i = 0; i < 15; ++i) bytes.U32(0);       // colours
    bytes.U32(0);                                    // no custom fonts
    for (int i = 0; i < 5; ++i) {                    // fonts, in place
        bytes.U32(1).U32(static_cast<std::uint32_t>(-16)).U32(400).U8(0).U8(0).U8(0).U8(0);
        Str(bytes, "Arial").U32(1);
    }
    Str(Str(Str(bytes, ""), ""), "");                // images
    bytes.U32(0).U32(0).U32(0);                      // body fill, separators
    for (std::uint32_t kind = 0; kind < 3; ++kind) { // control-area offsets, in place
        bytes.U32(1).U32(kind).U32(0).U32(0).U32(0).U32(0);
    }
    bytes.U32(0).U32(0).U32(0).U32(0);               // header text position, screen size
}

// Numbers: screen class 1, screen 2, button class 3, buttons 4-7, group box
// class 8 and object 9, event class 10, events 11-16, language table class
// 17 and object 18, message class 19 and object 20, custom info class 21 and
// object 22.
std::vector<std::uint8_t> WelcomeScreenBytes() {
    ByteBuilder bytes;
    NewClass(bytes, "CWIZScreenCustom");
    bytes.U32(1).U32(170);
    Str(bytes, "Welcome");
    bytes.U32(2);
    Str(bytes, "");
    bytes.U32(0).U32(0).U32(0);  // override, reserved, reserved

    bytes.U16(5);
    NewClass(bytes, "CWIZCtrlButton");
    FooterButton(bytes, 100, -10);
    bytes.U16(0x8003);
    FooterButton(bytes, 101, 76);
    bytes.U16(0x8003);
    FooterButton(bytes, 102, -9);
    bytes.U16(0x8003);
    FooterButton(bytes, 103, 75);
    NewClass(bytes, "CWIZCtrlGroupBox");
    bytes.U32(1).U32(12).U32(1600).U32(1).U32(1).U32(1);  // no own part at all

    bytes.U16(6);
    NewClass(bytes, "CQBEvent");
    Event(bytes, "", "On Preload", "");
    bytes.U16(0x800A);
    Event(bytes, "", "On Back", "Screen.Back();");
    bytes.U16(0x800A);
    Event(bytes, "", "On Next", "Screen.Next();");
    bytes.U16(0x800A);
    Event(bytes, "", "On Cancel", "if g_ConfirmSetupAbort() then\r\n\tApplication.Exit();\r\nend");
    bytes.U16(0x800A);
    Event(bytes, "", "On Help", "");
    bytes.U16(0x800A);
    Event(bytes, "number e_CtrlID, number e_MsgID, table e_Details", "On Ctrl Message", "");

    bytes.U16(1);
    NewClass(bytes, "CWIZLanguageFile");
    bytes.U32(1).U32(1);  // table version, description version
    Str(bytes, "English");
    Str(bytes, "");
    bytes.U32(0).U32(0).U32(1).U32(9);  // has message file, RTL, default, primary
    bytes.U16(1).U8(1);                 // secondary ids
    bytes.U16(1);
    NewClass(bytes, "CWIZMessageID");
    bytes.U32(1);
    Str(bytes, "IDS_HEADER_TEXT");
    Str(bytes, "Hi");

    DefaultStyle(bytes);

    bytes.U32(1).U16(1);  // custom screen version, one placement
    NewClass(bytes, "CCustomCtrlInfo");
    bytes.U32(1).U32(1600).U32(10).U32(20).U32(110).U32(70);
    return bytes.Get();
}

CWIZScreenCustom WelcomeScreen() {
    CWIZScreenCustom screen;
    screen.name = "Welcome";
    auto groupBox = std::make_shared<CWIZCtrlGroupBox>();
    groupBox->id = 1600;
    groupBox->tabOrder = 1;
    screen.controls.push_back(groupBox);

    CWIZLanguageFile english;
    english.language.name = "English";
    english.language.isDefault = 1;
    english.language.primary = 9;
    english.language.secondaryIds = {1};
    english.messages = {{"IDS_HEADER_TEXT", "Hi"}};
    screen.messageTables.push_back(english);

    CCustomCtrlInfo placement;
    placement.controlId = 1600;
    placement.rect = ControlRect{10, 20, 110, 70};
    screen.customControls.push_back(placement);
    return screen;
}

TEST(ScreenArchiveBytes, WriterProducesTheHandAssembledScreen) {
    const CWIZScreenCustom screen = WelcomeScreen();
    ArchiveWriter writer;
    writer.WriteObject(&screen);
    EXPECT_EQ(writer.Bytes(), WelcomeScreenBytes());
}

TEST(ScreenArchiveBytes, ReaderRebuildsTheHandAssembledScreen) {
    const std::vector<std::uint8_t> bytes = WelcomeScreenBytes();
    ArchiveReader reader(bytes, ScreenTestRegistry());
    const auto screen = reader.ReadObjectAs<CWIZScreenCustom>();
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_TRUE(screen);
    EXPECT_EQ(*screen, WelcomeScreen());
}

// Damaged screens end in an archive error or in some screen, never in a
// crash or another exception: every truncation, and every byte replaced by a
// value that steers the reader into its marker and tag branches.
TEST(ScreenArchiveBytes, DamagedBytesFailCleanly) {
    const std::vector<std::uint8_t> valid = WelcomeScreenBytes();
    auto read = [](const std::vector<std::uint8_t>& bytes) {
        ArchiveReader reader(bytes, ScreenTestRegistry());
        return TryReadArchive(reader, [](ArchiveReader& r) { r.ReadObjectAs<CWIZScreenBase>(); });
    };
    for (std::size_t size = 0; size < valid.size(); ++size) {
        const std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(read(truncated)) << "truncated to " << size;
    }
    for (std::size_t at = 0; at < valid.size(); ++at) {
        for (std::uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
            std::vector<std::uint8_t> damaged = valid;
            damaged[at] = value;
            read(damaged);
        }
    }
}

}  // namespace
}  // namespace nb::screen_test
