// Reading the XML forms written by hand: element names, optional and
// required elements, and entries that must be left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <pugixml.hpp>

#include "core/screens/body_screen_types.h"
#include "core/screens/control_types.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/screen_factory.h"
#include "core/screens/screen_list_xml.h"
#include "core/screens/slot_screen_types.h"
#include "screen_test_support.h"

namespace nb::screen_test {
namespace {

// Loads screen_lists.xml from the test data folder before each test and reads it with
// ReadScreenListsXml. SetUp asserts two lists and four screens in the first, which the fixed
// indices used by ScreenAt depend on.
class ScreenListsFile : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = std::string(NB_TEST_DATA) + "/screens/screen_lists.xml";
        ASSERT_TRUE(document.load_file(path.c_str())) << path;
        lists = ReadScreenListsXml(document.child("ScreenDataLists"));
        ASSERT_EQ(lists.size(), 2u);
        ASSERT_EQ(lists[0].screens.size(), 4u);
    }

    template <class Screen>
    const Screen& ScreenAt(std::size_t index) const {
        // The dynamic_cast checks the screen's actual class as well as fetching it, so each test
        // also asserts which class the type code produced.
        const auto* screen = dynamic_cast<const Screen*>(lists[0].screens[index].get());
        EXPECT_NE(screen, nullptr) << "screen " << index;
        return *screen;
    }

    pugi::xml_document document;
    std::vector<CScreenListData> lists;
};

// Names are kept in stored order, so comparing the vectors checks the event order too.
std::vector<std::string> EventNames(const CWIZScreenBase& screen) {
    std::vector<std::string> names;
    for (const CQBEvent& event : screen.events) names.push_back(event.Name);
    return names;
}

// Together with the counts asserted in SetUp, the names and classes show which lists and screens
// survived reading. The four screens come back in file order.
TEST_F(ScreenListsFile, ListsWithoutNameAndScreensThatFailAreLeftOut) {
    EXPECT_EQ(lists[0].name, "Client Screens");
    EXPECT_EQ(lists[0].expanded, 1);
    EXPECT_EQ(lists[1].name, "Server Screens");
    EXPECT_TRUE(lists[1].screens.empty());

    EXPECT_EQ(ScreenAt<CWIZScreenRadioButtons>(0).name, "Choose");
    EXPECT_EQ(ScreenAt<CWIZScreenCustom>(1).name, "Custom");
    EXPECT_EQ(ScreenAt<CWIZScreenProgressBars>(2).name, "Working");
    EXPECT_EQ(ScreenAt<CWIZScreenListBox>(3).name, "Pick from list");
}

TEST_F(ScreenListsFile, ScreenElementsAndTypeProperties) {
    const auto& screen = ScreenAt<CWIZScreenRadioButtons>(0);
    EXPECT_EQ(screen.type, 135);
    EXPECT_EQ(screen.bannerStyle, 0);
    EXPECT_EQ(screen.templateName, "Plain");
    EXPECT_EQ(screen.overrideProjectTheme, 1);
    // The slot list is read as numbers in file order.
    EXPECT_EQ(screen.shownSlots, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(screen.columns, 6);
    EXPECT_EQ(screen.distribute, 0);
    EXPECT_EQ(screen.defaultSelection, 605);
    EXPECT_EQ(screen.variable, "%Pick%");

    // Events, controls and languages replace the defaults; failures are left out.
    ASSERT_EQ(screen.events.size(), 1u);
    EXPECT_EQ(screen.events[0], CQBEvent("", "On Next", "Screen.Jump(\"End\");"));
    ASSERT_EQ(screen.controls.size(), 1u);
    // The expected control changes only the fields the file sets, so every other field must read
    // back at its default.
    CWIZCtrlRadioButton radio;
    radio.id = 605;
    radio.enabled = 0;
    radio.tabOrder = 2;
    radio.rect = ControlRect{15, 70, 215, 88};
    radio.groupStart = 1;
    radio.groupFirstId = 604;
    radio.groupLastId = 635;
    EXPECT_EQ(*screen.controls[0], radio);
    ASSERT_EQ(screen.messageTables.size(), 1u);
    EXPECT_EQ(screen.messageTables[0].language.name, "English");
    // The '&' in the expected text shows that the escaped entity in the file was decoded.
    EXPECT_EQ(screen.messageTables[0].TextOrKey("IDS_RADIO_BUTTON_02"), "Second & last");
}

TEST_F(ScreenListsFile, EveryControlTypeReadsItsOwnElements) {
    const auto& screen = ScreenAt<CWIZScreenCustom>(1);

    std::vector<std::shared_ptr<CWIZCtrlBase>> expected;
    // Sets the id, records the control, and returns it with its own type so the caller can set
    // class-specific fields.
    auto add = [&expected](auto control, std::int32_t id) {
        control->id = id;
        expected.push_back(control);
        return control;
    };
    add(std::make_shared<CWIZCtrlButton>(), 121)->footerButton = 1;
    add(std::make_shared<CWIZCtrlStaticText>(), 211)->isHeading = 1;
    auto scrolling = add(std::make_shared<CWIZCtrlScrollingText>(), 400);
    scrolling->isHtml = 1;
    scrolling->textAlign = 2;
    scrolling->verticalScrollBar = 0;
    scrolling->horizontalScrollBar = 1;
    scrolling->rtlReadingOrder = 1;
    scrolling->style = 0;
    scrolling->readOnly = 1;
    scrolling->contentKind = 0;
    scrolling->variable = "%Notes%";
    scrolling->filePath = "%TempFolder%\\notes.html";
    // The path counts as present only with its flag set, so the expected record sets both.
    scrolling->hasFilePath = true;
    auto combo = add(std::make_shared<CWIZCtrlComboBox>(), 502);
    combo->sorted = 1;
    combo->showShortcutFolders = 1;
    combo->perUser = 0;
    combo->variable = "%Colour%";
    combo->lines = 8;
    combo->comboType = 2;
    auto radio = add(std::make_shared<CWIZCtrlRadioButton>(), 604);
    radio->groupStart = 1;
    radio->groupFirstId = 604;
    radio->groupLastId = 606;
    auto edit = add(std::make_shared<CWIZCtrlEditField>(), 821);
    edit->textAlign = 1;
    edit->verticalScrollBar = 0;
    edit->horizontalScrollBar = 1;
    edit->rtlReadingOrder = 1;
    edit->style = 1;
    edit->inputMode = 2;
    edit->maskReturnMode = 1;
    edit->readOnly = 1;
    edit->startNewRow = 0;
    edit->sizeColumns = 2;
    edit->variable = "%Serial%";
    auto bar = add(std::make_shared<CWIZCtrlProgressBar>(), 900);
    bar->style = 1;
    bar->minimum = 10;
    bar->maximum = 90;
    bar->themeStyleBars = 1;
    auto check = add(std::make_shared<CWIZCtrlCheckBox>(), 1300);
    check->checked = 1;
    check->variable = "g_Agreed";
    auto list = add(std::make_shared<CWIZCtrlListBox>(), 1400);
    list->sorted = 1;
    list->listType = 1;
    list->multiSelect = 1;
    add(std::make_shared<CWIZCtrlGroupBox>(), 1600)->tabOrder = 9;

    ASSERT_EQ(screen.controls.size(), expected.size());
    // Controls are compared by index, so the reader must keep them in file order.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]->ClassName());
        EXPECT_EQ(*screen.controls[i], *expected[i]);
    }
}

TEST_F(ScreenListsFile, CustomControlListEndsAtTheFirstPlacementThatFails) {
    const auto& screen = ScreenAt<CWIZScreenCustom>(1);
    // Only two placements come back, so none after the second is read.
    ASSERT_EQ(screen.customControls.size(), 2u);
    EXPECT_EQ(screen.customControls[0].controlId, 121);
    EXPECT_EQ(screen.customControls[0].rect, (ControlRect{10, 20, 100, 45}));
    EXPECT_EQ(screen.customControls[1].controlId, 400);
    // Read without an `Events` element: the standard set of a new screen.
    EXPECT_EQ(screen.events, CWIZScreenCustom().events);
}

// The events are the three while-installing ones in this order, and the On Cancel script is the
// one from the file. So adding the standard events after reading does not overwrite an event that
// was read.
TEST_F(ScreenListsFile, ProgressScreenGetsItsStandardEventsAfterReading) {
    const auto& progress = ScreenAt<CWIZScreenProgressBars>(2);
    EXPECT_EQ(progress.whileInstallingMode, 1);
    EXPECT_EQ(EventNames(progress), (std::vector<std::string>{"On Cancel", "On Preload", "On Progress"}));
    EXPECT_EQ(progress.FindEvent("On Cancel")->Script, "stop()");
}

TEST_F(ScreenListsFile, StyleElementsHexAndDecimalColoursAndOffsets) {
    const CStyleData& style = ScreenAt<CWIZScreenRadioButtons>(0).styleData;
    EXPECT_EQ(style.customColours, 1);
    EXPECT_EQ(style.colours[kColourTopBannerBackground], 0x000000FFu);  // RRGGBB FF0000: pure red
    EXPECT_EQ(style.colours[kColourBodyBackground], 255u);               // the same red as a COLORREF
    EXPECT_EQ(style.colours[kColourFooterBackground], 65280u);           // no format: decimal
    EXPECT_EQ(style.colours[kColourBodyText], 0u);                       // missing: kept
    EXPECT_EQ(style.bodyImage, "Backdrop");
    EXPECT_EQ(style.screenWidth, 600);

    EXPECT_EQ(style.fonts[kFontTitle].faceName, "Verdana");
    EXPECT_EQ(style.fonts[kFontTitle].height, -12);
    EXPECT_EQ(style.fonts[kFontTitle].italic, 1);
    // Weight is read per font: the title keeps 400 while the subtitle reads 700.
    EXPECT_EQ(style.fonts[kFontTitle].weight, 400);
    EXPECT_EQ(style.fonts[kFontSubtitle].weight, 700);
    EXPECT_EQ(style.fonts[kFontSubtitle].faceName, "Arial");

    // Only TP 1 names a record; the others are ignored.
    CStyleControlAreaOffsets side(kOffsetsForSideBanner);
    side.left = 5;
    side.bottom = 6;
    EXPECT_EQ(style.offsets[kOffsetsForSideBanner], side);
    // Records the file does not name equal freshly built ones for their layout.
    EXPECT_EQ(style.offsets[kOffsetsForTopBanner], CStyleControlAreaOffsets(kOffsetsForTopBanner));
    EXPECT_EQ(style.offsets[kOffsetsForNoBanner], CStyleControlAreaOffsets(kOffsetsForNoBanner));
}

// Each case must make ReadScreenXml return nullptr instead of a partly filled screen.
TEST(ScreenXml, ScreensWithoutRequiredElementsOrKnownTypeAreRejected) {
    const struct {
        const char* why;
        const char* xml;
    } cases[] = {
        {"no Type", "<Screen><Name>A</Name></Screen>"},
        {"no Name", "<Screen><Type>100</Type></Screen>"},
        {"unknown type code", "<Screen><Type>999</Type><Name>A</Name></Screen>"},
        {"Type that is no number", "<Screen><Type>StaticText</Type><Name>A</Name></Screen>"},
        {"code of a screen base", "<Screen><Type>-1</Type><Name>A</Name></Screen>"},
    };
    for (const auto& rejected : cases) {
        SCOPED_TRACE(rejected.why);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(rejected.xml));
        EXPECT_EQ(ReadScreenXml(document.child("Screen"), true), nullptr);
    }

    pugi::xml_document accepted;
    // A leading space in Type is accepted and an empty Name counts as present. The result equals a
    // default-built static text screen, so code 100 maps to that class.
    ASSERT_TRUE(accepted.load_string("<Screen><Type> 100</Type><Name></Name></Screen>"));
    const auto screen = ReadScreenXml(accepted.child("Screen"), true);
    ASSERT_TRUE(screen);
    EXPECT_EQ(*screen, CWIZScreenStaticText());
}

// The second argument governs languages in both directions. Reading with false drops the file's
// table, and writing with false emits no Languages element even when the screen holds a table.
TEST(ScreenXml, LanguagesAreReadOnlyWhenAskedFor) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        "<Screen><Type>160</Type><Name>A</Name><Languages><WIZ70Messages>"
        "<Language><Name>English</Name><Primary>9</Primary></Language><Messages/>"
        "</WIZ70Messages></Languages></Screen>"));
    EXPECT_EQ(ReadScreenXml(document.child("Screen"), true)->messageTables.size(), 1u);
    EXPECT_TRUE(ReadScreenXml(document.child("Screen"), false)->messageTables.empty());

    pugi::xml_document written;
    CWIZScreenListBox screen;
    screen.messageTables.emplace_back();
    screen.WriteXml(written, false);
    EXPECT_FALSE(written.child("Screen").child("Languages"));
}

// For type 105 the events read replace the defaults entirely: the "On Extra" event is kept, the
// order stays as in the file, and no On Help event is added.
TEST(ScreenXml, NavigationScreenKeepsExactlyTheEventsRead) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        "<Screen><Type>105</Type><Name>A</Name><Events>"
        "<Event><Name>On Next</Name><Script>go()</Script></Event>"
        "<Event><Name>On Extra</Name><Script/></Event>"
        "</Events></Screen>"));
    const auto screen = ReadScreenXml(document.child("Screen"), true);
    ASSERT_TRUE(screen);
    EXPECT_EQ(EventNames(*screen), (std::vector<std::string>{"On Next", "On Extra"}));
    EXPECT_EQ(screen->FindEvent("On Help"), nullptr);
}

}  // namespace
}  // namespace nb::screen_test
