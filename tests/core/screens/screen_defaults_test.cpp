// What a new record holds, for representative screen, control and style
// classes, and what the standard events look like.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "core/screens/body_screen_types.h"
#include "core/screens/control_types.h"
#include "core/screens/folder_screen_types.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/slot_screen_types.h"
#include "core/screens/style_data.h"
#include "screen_test_support.h"

namespace nb::screen_test {
namespace {

// Lists control ids in the screen's own order, so the expectations check order as well as
// membership.
std::vector<std::int32_t> ControlIds(const CWIZScreenBase& screen) {
    std::vector<std::int32_t> ids;
    for (const auto& control : screen.controls) ids.push_back(control->id);
    return ids;
}

// Lists tab orders in the same control order as ControlIds, so the two vectors line up index by
// index.
std::vector<std::int32_t> TabOrders(const CWIZScreenBase& screen) {
    std::vector<std::int32_t> orders;
    for (const auto& control : screen.controls) orders.push_back(control->tabOrder);
    return orders;
}

std::vector<std::string> EventNames(const CWIZScreenBase& screen) {
    std::vector<std::string> names;
    for (const CQBEvent& event : screen.events) names.push_back(event.Name);
    return names;
}

TEST(ScreenDefaults, NewRadioButtonScreenHasFooterSlotsAndNavigationEvents) {
    const CWIZScreenRadioButtons screen;

    EXPECT_EQ(screen.type, 135);
    EXPECT_EQ(screen.name, "");
    EXPECT_EQ(screen.templateName, "");
    EXPECT_EQ(screen.bannerStyle, 2);
    EXPECT_EQ(screen.overrideProjectTheme, 0);
    EXPECT_EQ(screen.reserved1, 0);
    EXPECT_EQ(screen.reserved2, 0);
    EXPECT_TRUE(screen.messageTables.empty());
    EXPECT_EQ(screen.styleData, CStyleData());

    EXPECT_TRUE(screen.shownSlots.empty());
    EXPECT_EQ(screen.columns, 4);
    EXPECT_EQ(screen.distribute, 1);
    EXPECT_EQ(screen.defaultSelection, -99);
    EXPECT_EQ(screen.variable, "%RadioSelection%");

    // Four footer buttons, 100 to 103, have tab orders -10, 76, -9, 75. Control 203 follows at 0.
    // Then come 32 radio buttons: n = 1 gives id 604 with tab order 1, up to 635 with 32. Last is
    // 204 at 33.
    std::vector<std::int32_t> ids = {100, 101, 102, 103, 203};
    std::vector<std::int32_t> orders = {-10, 76, -9, 75, 0};
    for (std::int32_t n = 1; n <= 32; ++n) {
        ids.push_back(603 + n);
        orders.push_back(n);
    }
    ids.push_back(204);
    orders.push_back(33);
    EXPECT_EQ(ControlIds(screen), ids);
    EXPECT_EQ(TabOrders(screen), orders);
    // The first four controls must be footer buttons. Index 5 is the first radio button, 604,
    // because index 4 is 203.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto* footer = dynamic_cast<const CWIZCtrlButton*>(screen.controls[i].get());
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->footerButton, 1);
    }
    EXPECT_EQ(typeid(*screen.controls[5]), typeid(CWIZCtrlRadioButton));

    // Six standard events; only On Ctrl Message carries arguments, the three values a control
    // message passes.
    const std::vector<CQBEvent> expectedEvents = {
        {"", "On Preload", ""},
        {"", "On Back", "Screen.Back();"},
        {"", "On Next", "Screen.Next();"},
        {"", "On Cancel", "if g_ConfirmSetupAbort() then\r\n\tApplication.Exit();\r\nend"},
        {"", "On Help", ""},
        {"number e_CtrlID, number e_MsgID, table e_Details", "On Ctrl Message", ""},
    };
    EXPECT_EQ(screen.events, expectedEvents);
}

TEST(ScreenDefaults, ProgressScreenEventsFollowItsMode) {
    CWIZScreenProgressBars screen;
    EXPECT_EQ(screen.type, 130);
    EXPECT_EQ(screen.whileInstallingMode, 0);
    // This screen has only one footer button, 102. Its other controls take tab orders 0 to 6 in
    // list order.
    EXPECT_EQ(ControlIds(screen), (std::vector<std::int32_t>{102, 203, 211, 212, 900, 213, 214, 901}));
    EXPECT_EQ(TabOrders(screen), (std::vector<std::int32_t>{-10, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(EventNames(screen), (std::vector<std::string>{"On Preload", "On Start", "On Finish", "On Cancel"}));

    // The lookup uses "on cancel" in lower case, so event names are found in any case. The script
    // is changed to show it survives the next rebuild.
    screen.FindEvent("on cancel")->Script = "kept();";
    screen.whileInstallingMode = 1;
    // In mode 1 the standard set changes: On Start and On Finish go, On Progress is added with its
    // four arguments, and On Cancel keeps its edited script.
    screen.EnsureStandardEvents();
    EXPECT_EQ(EventNames(screen), (std::vector<std::string>{"On Preload", "On Cancel", "On Progress"}));
    EXPECT_EQ(screen.FindEvent("On Cancel")->Script, "kept();");
    EXPECT_EQ(screen.FindEvent("On Progress")->Args,
              "number e_Stage, string e_CurrentItemText, number e_CurrentItemPct, number e_StagePct");
}

TEST(ScreenDefaults, TypesWithFixedTabOrdersAndPerSlotSettings) {
    const CWIZScreenSelectShortcutFolder shortcut;
    EXPECT_EQ(shortcut.nameVariable, "%AppShortcutFolderName%");
    EXPECT_EQ(ControlIds(shortcut), (std::vector<std::int32_t>{100, 101, 102, 103, 203, 211, 501, 600, 601}));
    // The last two controls have fixed tab orders 35 and 40 instead of continuing the count from
    // 2.
    EXPECT_EQ(TabOrders(shortcut), (std::vector<std::int32_t>{-10, 76, -9, 75, 0, 1, 2, 35, 40}));

    const CWIZScreenLicenseAgreement license;
    EXPECT_EQ(license.checked, 0);
    EXPECT_EQ(TabOrders(license), (std::vector<std::int32_t>{-10, 76, -9, 75, 1, 2, 3}));

    const CWIZScreenEditFields edits;
    // The control count is 4 footer buttons, one control, 32 slots of three controls each, and one
    // more: 102 in all.
    ASSERT_EQ(edits.controls.size(), 4u + 1 + 32 * 3 + 1);
    // Edit fields 821 to 852 cover the 32 slots. Their variables use two-digit numbers, from
    // %EditVar01% to %EditVar32%.
    const auto* first = dynamic_cast<const CWIZCtrlEditField*>(edits.FindControl(821));
    const auto* last = dynamic_cast<const CWIZCtrlEditField*>(edits.FindControl(852));
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->variable, "%EditVar01%");
    EXPECT_EQ(last->variable, "%EditVar32%");
    EXPECT_EQ(first->maskReturnMode, 1);
    EXPECT_EQ(first->tabOrder, 2);  // after the top instructions and its label

    const CWIZScreenStaticText text;
    const auto* heading = dynamic_cast<const CWIZCtrlStaticText*>(text.FindControl(300));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->isHeading, 1);
}

// Changes the name, variable, banner, style, controls, events and message tables before the reset.
TEST(ScreenDefaults, ResetRestoresANewScreen) {
    CWIZScreenInstallFolder screen;
    screen.name = "Folder";
    screen.variable = "%Elsewhere%";
    screen.bannerStyle = 0;
    screen.styleData.customColours = 1;
    screen.controls.clear();
    screen.events.emplace_back("", "On Something", "x()");
    screen.messageTables.emplace_back();

    screen.Reset();
    // The whole-screen comparison proves that Reset restores every changed member to what a newly
    // constructed screen holds.
    EXPECT_EQ(screen, CWIZScreenInstallFolder());
}

TEST(ScreenDefaults, EnsureStandardEventsAddsMissingAndDropsForeignEvents) {
    CWIZScreenListBox screen;
    // "ON NEXT" matches a standard event in any case. It keeps its spelling, its script and its
    // place at the front. On Custom and On Other are not standard and are dropped. The missing
    // standard events follow in standard order.
    screen.events = {{"", "On Custom", "a()"}, {"", "ON NEXT", "mine()"}, {"", "On Other", ""}};
    screen.EnsureStandardEvents();
    EXPECT_EQ(EventNames(screen), (std::vector<std::string>{"ON NEXT", "On Preload", "On Back", "On Cancel",
                                                            "On Help", "On Ctrl Message"}));
    EXPECT_EQ(screen.FindEvent("On Next")->Script, "mine()");
}

TEST(ControlDefaults, NewControlsOfTheRicherTypes) {
    const CWIZCtrlScrollingText scrolling;
    EXPECT_EQ(scrolling.type, 3);
    EXPECT_EQ(scrolling.id, 0);
    EXPECT_EQ(scrolling.visible, 1);
    EXPECT_EQ(scrolling.enabled, 1);
    EXPECT_EQ(scrolling.tabOrder, 0);
    EXPECT_EQ(scrolling.rect, ControlRect());
    // Gathering the fields into one vector reports all their defaults in a single failure message.
    EXPECT_EQ((std::vector<std::int32_t>{scrolling.isHtml, scrolling.textAlign, scrolling.verticalScrollBar,
                                         scrolling.horizontalScrollBar, scrolling.rtlReadingOrder, scrolling.style,
                                         scrolling.readOnly, scrolling.contentKind}),
              (std::vector<std::int32_t>{0, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(scrolling.variable, "");
    EXPECT_FALSE(scrolling.hasFilePath);

    const CWIZCtrlEditField edit;
    EXPECT_EQ(edit.type, 6);
    EXPECT_EQ((std::vector<std::int32_t>{edit.textAlign, edit.verticalScrollBar, edit.horizontalScrollBar,
                                         edit.rtlReadingOrder, edit.style, edit.inputMode, edit.maskReturnMode,
                                         edit.readOnly, edit.startNewRow, edit.sizeColumns}),
              (std::vector<std::int32_t>{0, 1, 0, 0, 0, 0, 0, 0, 1, 4}));

    const CWIZCtrlComboBox combo;
    EXPECT_EQ(combo.type, 4);
    EXPECT_EQ((std::vector<std::int32_t>{combo.sorted, combo.showShortcutFolders, combo.perUser, combo.lines,
                                         combo.comboType}),
              (std::vector<std::int32_t>{0, 0, 1, 4, 1}));

    const CWIZCtrlProgressBar bar;
    EXPECT_EQ(bar.type, 7);
    EXPECT_EQ(bar.maximum, 100);
    EXPECT_EQ(CWIZCtrlGroupBox().type, 12);
}

// Checks that a new style uses system colours, no custom fonts, five Arial fonts at height -16 and
// weight 400 with anti-aliasing, and zero screen size.
TEST(StyleDefaults, NewStyleUsesSystemColoursAndArialFonts) {
    const CStyleData style;
    EXPECT_EQ(style.customColours, 0);
    EXPECT_EQ(style.customFonts, 0);
    for (std::uint32_t colour : style.colours) EXPECT_EQ(colour, 0u);
    for (const CQBFont& font : style.fonts) {
        EXPECT_EQ(font.height, -16);
        EXPECT_EQ(font.weight, 400);
        EXPECT_EQ(font.italic + font.underline + font.strikeOut + font.charSet, 0);
        EXPECT_EQ(font.faceName, "Arial");
        EXPECT_EQ(font.antiAlias, 1);
    }
    for (int kind = 0; kind < 3; ++kind) {
        // Each of the three offset entries must equal the offsets constructed for its kind index,
        // 0 to 2.
        EXPECT_EQ(style.offsets[kind], CStyleControlAreaOffsets(kind));
    }
    EXPECT_EQ(style.screenWidth, 0);
    EXPECT_EQ(style.screenHeight, 0);
}

}  // namespace
}  // namespace nb::screen_test
