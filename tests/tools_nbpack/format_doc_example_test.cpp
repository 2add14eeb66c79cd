// The screen-list example of docs/PROJECT_FORMAT.md is taken from the page
// itself and built as it stands, so the page cannot drift from what nbpack
// accepts.
#include <filesystem>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/screens/custom_screen_type.h"
#include "core/screens/screen_base.h"
#include "core/screens/slot_screen_types.h"
#include "nbpack_test_support.h"

namespace {

using namespace nbpack_test;
namespace fs = std::filesystem;

// The first ```xml block after the heading, without the fences.
std::string XmlBlockAfter(const std::string& page, const std::string& heading) {
    // Returns the text between the opening fence and the closing fence, keeping the block's final
    // newline. For example, with "H\n```xml\n<a/>\n```" and heading "H": at=0, from=2, the text
    // starts at 9, to=13, and substr(9, 5) gives "<a/>\n". Any miss returns an empty string, which
    // the callers assert against.
    const std::size_t at = page.find(heading);
    if (at == std::string::npos) return {};
    const std::string open = "```xml\n";
    const std::size_t from = page.find(open, at);
    if (from == std::string::npos) return {};
    // The search starts after the opening fence, so the fence's own characters cannot be taken for
    // the close.
    const std::size_t to = page.find("\n```", from + open.size());
    if (to == std::string::npos) return {};
    return page.substr(from + open.size(), to + 1 - from - open.size());
}

TEST(nbpackFormatDoc, ScreenListExampleBuildsAsWritten) {
    // The page is found in the docs folder beside the examples folder, under their common parent.
    const fs::path page = fs::path(NB_EXAMPLES_DIR).parent_path() / "docs" / "PROJECT_FORMAT.md";
    const std::string xml =
        XmlBlockAfter(ReadText(page), "### Example: a welcome screen and a progress screen");
    ASSERT_FALSE(xml.empty()) << page;

    TempFolder temp;
    WriteText(temp.Path() / "project" / "project.xml", xml);
    // The example uses a banner image file. These two bytes are enough here for check and build to
    // accept it.
    WriteText(temp.Path() / "project" / "resources" / "banner.bmp", "BM");
    RunResult run = RunTool({"check", temp / "project"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Only the error count is pinned here. Warnings from the example are allowed.
    EXPECT_NE(run.out.find(": 0 error(s)"), std::string::npos) << run.out << run.err;
    run = RunTool({"build", temp / "project", "-o", temp / "example.dat"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const nb::ProjectData project = ReadProject(temp / "example.dat");
    ASSERT_EQ(project.clientData.screenLists.size(), 1u);
    const nb::CScreenListData& list = project.clientData.screenLists[0];
    EXPECT_EQ(list.name, "Setup");
    ASSERT_EQ(list.screens.size(), 2u);
    // dynamic_cast yields null for anything that is not a screen base, so both casts are asserted
    // before use.
    const auto* welcome = dynamic_cast<const nb::CWIZScreenBase*>(list.screens[0].get());
    const auto* installing = dynamic_cast<const nb::CWIZScreenBase*>(list.screens[1].get());
    ASSERT_TRUE(welcome && installing);

    EXPECT_EQ(welcome->type, nb::kScreenStaticText);
    EXPECT_EQ(welcome->name, "Welcome");
    // Both screens must carry the same style, cancel script and single message table, so the loop
    // checks them together.
    for (const nb::CWIZScreenBase* screen : {welcome, installing}) {
        const nb::CStyleData& style = screen->styleData;
        EXPECT_EQ(style.customColours, 1);
        // With red stored in the low byte, the same order turns the progress fill below into
        // 0xB6752E, whose low byte 2E is its red.
        EXPECT_EQ(style.colours[nb::kColourTopBannerBackground], 0x794E1Fu);  // 1F4E79, red first
        EXPECT_EQ(style.colours[nb::kColourProgressFill], 0xB6752Eu);
        EXPECT_EQ(style.topBannerImage, "Banner");
        EXPECT_EQ(style.customFonts, 1);
        EXPECT_EQ(style.fonts[nb::kFontTitle].faceName, "Tahoma");
        EXPECT_EQ(style.fonts[nb::kFontTitle].weight, 700);
        EXPECT_EQ(style.fonts[nb::kFontBodyText].height, -13);
        EXPECT_EQ(style.offsets[nb::kOffsetsForTopBanner].left, 20);
        EXPECT_EQ(style.offsets[nb::kOffsetsForTopBanner].top, 15);
        const nb::CQBEvent* cancel = screen->FindEvent("On Cancel");
        ASSERT_NE(cancel, nullptr) << screen->name;
        // The script must survive byte for byte, including its newlines and tab.
        EXPECT_EQ(cancel->Script, "if g_ConfirmSetupAbort() then\n\tApplication.Exit();\nend");
        ASSERT_EQ(screen->messageTables.size(), 1u);
    }
    // Exact counts pin the example as written. A control or event added to or dropped from the
    // page fails here.
    EXPECT_EQ(welcome->events.size(), 6u);
    EXPECT_EQ(welcome->controls.size(), 6u);
    ASSERT_NE(welcome->FindControl(nb::kFooterBackButtonId), nullptr);
    // The first screen's back button is present but hidden, while Next is shown.
    EXPECT_EQ(welcome->FindControl(nb::kFooterBackButtonId)->visible, 0);
    EXPECT_EQ(welcome->FindControl(nb::kFooterNextButtonId)->visible, 1);
    const nb::CWIZLanguageFile& welcomeTexts = welcome->messageTables[0];
    EXPECT_EQ(welcomeTexts.TextOrKey("IDS_HEADER_TEXT"), "Welcome");
    EXPECT_EQ(welcomeTexts.TextOrKey("IDS_CTRL_BUTTON_NEXT"), "&Next >");
    // Placeholders in percent signs stay in the text as literal characters.
    EXPECT_NE(welcomeTexts.TextOrKey("IDS_CTRL_STATICTEXT_BODY").find("version %InstalledVersion%"), std::string::npos);

    EXPECT_EQ(installing->type, nb::kScreenProgressBars);
    EXPECT_EQ(installing->events.size(), 4u);
    ASSERT_NE(installing->FindEvent("On Start"), nullptr);
    EXPECT_NE(installing->FindEvent("On Start")->Script.find("DlgProgressBar.SetPos(901, 100)"), std::string::npos);
    ASSERT_NE(installing->FindEvent("On Finish"), nullptr);
    EXPECT_EQ(installing->FindEvent("On Finish")->Script, "Screen.Next();");
    EXPECT_EQ(installing->controls.size(), 8u);
    // Both control ids must exist with type 7. The On Start script addresses 901 through SetPos.
    for (const std::int32_t bar : {900, 901}) {
        ASSERT_NE(installing->FindControl(bar), nullptr) << bar;
        EXPECT_EQ(installing->FindControl(bar)->type, 7) << bar;
    }
    EXPECT_EQ(installing->messageTables[0].TextOrKey("IDS_CTRL_STATICTEXT_LABEL_03"), "Installation");

    ASSERT_EQ(project.images.size(), 1u);
    EXPECT_EQ(project.images[0].FileName(), "banner.bmp");
}

// No image file is written and no check is run. Only the build has to succeed.
TEST(nbpackFormatDoc, EveryScreenTypeExampleBuildsAsWritten) {
    const fs::path page = fs::path(NB_EXAMPLES_DIR).parent_path() / "docs" / "PROJECT_FORMAT.md";
    const std::string xml = XmlBlockAfter(ReadText(page), "### Example: one screen of every type");
    ASSERT_FALSE(xml.empty()) << page;
    TempFolder temp;
    WriteText(temp.Path() / "project" / "project.xml", xml);
    RunResult run = RunTool({"build", temp / "project", "-o", temp / "every.dat"});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const nb::ProjectData project = ReadProject(temp / "every.dat");
    ASSERT_EQ(project.clientData.screenLists.size(), 1u);
    const auto& screens = project.clientData.screenLists[0].screens;
    // Expected types in page order, 14 entries. The eighth, 135, is the one read back as a
    // radio-button screen, and indexes 8 and 13 are the combo-box and custom screens used below.
    const std::int32_t types[] = {100, 105, 110, 115, 120, 125, 130, 135, 140, 150, 155, 160, 165, 170};
    ASSERT_EQ(screens.size(), std::size(types));
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const auto* screen = dynamic_cast<const nb::CWIZScreenBase*>(screens[i].get());
        ASSERT_TRUE(screen) << i;
        EXPECT_EQ(screen->type, types[i]);
        // A screen with no controls would mean its defaults or the example's controls were lost.
        EXPECT_FALSE(screen->controls.empty()) << types[i];
    }
    const auto* radios = dynamic_cast<const nb::CWIZScreenRadioButtons*>(screens[7].get());
    ASSERT_TRUE(radios);
    EXPECT_EQ(radios->shownSlots, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(radios->defaultSelection, 604);
    EXPECT_EQ(radios->variable, "%UpdateType%");
    const auto* combos = dynamic_cast<const nb::CWIZScreenBase*>(screens[8].get());
    // The combo-box items are one message whose lines are joined by \r\n.
    EXPECT_EQ(combos->messageTables[0].TextOrKey("IDS_CTRL_COMBOBOX_01_ITEMS"), "Light;;FFFFFF\r\nDark;;202020");
    const auto* custom = dynamic_cast<const nb::CWIZScreenCustom*>(screens[13].get());
    ASSERT_TRUE(custom);
    ASSERT_EQ(custom->customControls.size(), 2u);
    // The second custom control's id and right edge show that custom-control records keep their
    // fields.
    EXPECT_EQ(custom->customControls[1].controlId, 821);
    EXPECT_EQ(custom->customControls[1].rect.right, 450);
}

}  // namespace
