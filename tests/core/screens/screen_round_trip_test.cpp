// Every screen, control and style class survives both stored forms: a
// customised record reads back equal to what was written.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/body_screen_types.h"
#include "core/screens/control_factory.h"
#include "core/screens/control_types.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/folder_screen_types.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/screen_factory.h"
#include "core/screens/slot_screen_types.h"
#include "screen_test_support.h"

namespace nb::screen_test {
namespace {

// Values every screen shares, away from their defaults. Characters that need
// escaping in XML, and CR LF, are part of the texts on purpose.
void CustomiseCommonFields(CWIZScreenBase& screen) {
    // The name holds '<', '>' and '&', so the XML round trip matches only if writing escapes them
    // and reading turns them back.
    screen.name = "Sample <screen> & co";
    screen.templateName = "Template A";
    screen.bannerStyle = kBannerSide;
    screen.overrideProjectTheme = 1;

    // A reference, so the edits land on the screen's own style record.
    CStyleData& style = screen.styleData;
    style.customColours = 1;
    style.colours[kColourBodyBackground] = 0x00112233;
    style.colours[kColourProgressFill] = 0x80000005;  // a system colour flag: no RRGGBB form
    style.customFonts = 1;
    // The title font gets several fields changed but the controls font only its character set, so
    // partly edited fonts are compared as well.
    style.fonts[kFontTitle].faceName = "Tahoma";
    style.fonts[kFontTitle].height = -20;
    style.fonts[kFontTitle].italic = 1;
    style.fonts[kFontControls].charSet = 238;
    style.bodyImage = "Body";
    style.bodyFill = 1;
    style.footerSeparator = 1;
    // Two different offset records are changed, so more than one entry of the offsets array must
    // survive, not just one of them.
    style.offsets[kOffsetsForSideBanner].left = 12;
    style.offsets[kOffsetsForNoBanner].bottom = 3;
    style.headerTextX = 7;
    style.screenWidth = 497;

    // Screen types that already have an "On Preload" event get its script replaced. Those without
    // one get a new event appended. Either way every sample carries an event that differs from the
    // defaults.
    if (CQBEvent* preload = screen.FindEvent("On Preload")) {
        // The script mixes both quote kinds, '<', a tab and CR LF. The CR survives the XML round
        // trip only because ReparseDocument keeps line endings as written.
        preload->Script = "local a = \"x\" .. '<y>';\r\n\tb = 2";
    } else {
        screen.events.emplace_back("", "On Anything", "x = 1");
    }

    // The table is appended to any tables the screen type already holds. Its messages also carry
    // '&' and CR LF.
    CWIZLanguageFile english;
    english.language.name = "English";
    english.language.primary = 9;
    english.language.isDefault = 1;
    english.language.secondaryIds = {1, 2};
    english.messages = {{"IDS_HEADER_TEXT", "Welcome & hello"}, {"IDS_SUBHEADER_TEXT", "Line 1\r\nLine 2"}};
    screen.messageTables.push_back(english);

    // Hides the first of the type's own controls. The guard covers screen types that start with no
    // controls.
    if (!screen.controls.empty()) screen.controls.front()->visible = 0;
    // The check box is appended to every sample, so each screen has at least one control. The XML
    // test relies on this when it sets controls.back()->rect.
    auto extra = std::make_shared<CWIZCtrlCheckBox>();
    extra->id = 1350;
    extra->tabOrder = 60;
    extra->variable = "g_Extra";
    screen.controls.push_back(extra);
}

// Each call to the returned function builds a new screen. The type-specific edits run first and
// the shared ones last, so CustomiseCommonFields finds any events or controls that the type's
// edits set up.
template <class Screen>
std::function<std::shared_ptr<CWIZScreenBase>()> Sample(std::function<void(Screen&)> customiseOwnFields) {
    return [customiseOwnFields] {
        auto screen = std::make_shared<Screen>();
        customiseOwnFields(*screen);
        CustomiseCommonFields(*screen);
        // Only the pointer type changes; the object keeps its own class, which the tests check
        // through ClassName().
        return std::shared_ptr<CWIZScreenBase>(screen);
    };
}

// Progress screens in while-installing mode, with that mode's events.
template <class Screen>
std::function<std::shared_ptr<CWIZScreenBase>()> WhileInstallingSample() {
    // The mode is set before EnsureStandardEvents, so the events created are those of
    // while-installing mode. CustomiseCommonFields runs afterwards and can edit them.
    return Sample<Screen>([](Screen& screen) {
        screen.whileInstallingMode = 1;
        screen.EnsureStandardEvents();
    });
}

// One row per class: the name ClassName() must report, and a factory for its customised sample.
struct ScreenSample {
    const char* className;
    std::function<std::shared_ptr<CWIZScreenBase>()> make;
};

std::vector<ScreenSample> ScreenSamples() {
    return {
        {"CWIZScreenBase", Sample<CWIZScreenBase>([](CWIZScreenBase&) {})},
        {"CWIZScreenNavigateBtnsBase", Sample<CWIZScreenNavigateBtnsBase>([](CWIZScreenNavigateBtnsBase&) {})},
        {"CWIZProgressScreenBase", WhileInstallingSample<CWIZProgressScreenBase>()},
        {"CWIZScreenStaticText", Sample<CWIZScreenStaticText>([](CWIZScreenStaticText&) {})},
        {"CWIZScreenScrollingText", Sample<CWIZScreenScrollingText>([](CWIZScreenScrollingText&) {})},
        {"CWIZScreenInstallFolder",
         Sample<CWIZScreenInstallFolder>([](CWIZScreenInstallFolder& s) { s.variable = "%TargetFolder%"; })},
        {"CWIZScreenSelectShortcutFolder",
         Sample<CWIZScreenSelectShortcutFolder>([](CWIZScreenSelectShortcutFolder& s) { s.nameVariable = "%Group%"; })},
        {"CWIZScreenEditFields", Sample<CWIZScreenEditFields>([](CWIZScreenEditFields& s) { s.shownSlots = {3, 0}; })},
        {"CWIZScreenLicenseAgreement",
         Sample<CWIZScreenLicenseAgreement>([](CWIZScreenLicenseAgreement& s) { s.checked = 1; })},
        {"CWIZScreenProgressBars", WhileInstallingSample<CWIZScreenProgressBars>()},
        {"CWIZScreenRadioButtons", Sample<CWIZScreenRadioButtons>([](CWIZScreenRadioButtons& s) {
             // Slots are listed out of ascending order, so the reader must keep the order as
             // written.
             s.shownSlots = {1, 0, 31};
             s.columns = 6;
             s.distribute = 0;
             s.defaultSelection = 605;
             s.variable = "%Choice%";
         })},
        {"CWIZScreenComboBoxes", Sample<CWIZScreenComboBoxes>([](CWIZScreenComboBoxes& s) { s.shownSlots = {2}; })},
        {"CWIZScreenCheckBoxes", Sample<CWIZScreenCheckBoxes>([](CWIZScreenCheckBoxes& s) {
             s.shownSlots = {4, 5};
             s.columns = 2;
             s.distribute = 0;
         })},
        {"CWIZScreenScrollingTextProgress",
         Sample<CWIZScreenScrollingTextProgress>([](CWIZScreenScrollingTextProgress&) {})},
        {"CWIZScreenListBox", Sample<CWIZScreenListBox>([](CWIZScreenListBox&) {})},
        {"CWIZScreenButtons", Sample<CWIZScreenButtons>([](CWIZScreenButtons& s) {
             // All six slots in descending order.
             s.shownSlots = {5, 4, 3, 2, 1, 0};
             s.buttonHeight = 28;
             s.buttonWidth = 80;
         })},
        {"CWIZScreenCustom", Sample<CWIZScreenCustom>([](CWIZScreenCustom& s) {
             // The same placement appears twice, so duplicate entries must be kept as two rows
             // rather than merged.
             CCustomCtrlInfo info;
             info.controlId = 1350;
             info.rect = ControlRect{10, 20, 110, 38};
             s.customControls = {info, info};
         })},
    };
}

// Sets the fields every control shares to non-default values (hidden, disabled, a negative tab
// order) before the class-specific edits, which may still override them.
template <class Control>
std::function<std::shared_ptr<CWIZCtrlBase>()> ControlSample(std::function<void(Control&)> customiseOwnFields) {
    return [customiseOwnFields] {
        auto control = std::make_shared<Control>();
        control->id = 1234;
        control->visible = 0;
        control->enabled = 0;
        control->tabOrder = -3;
        customiseOwnFields(*control);
        return std::shared_ptr<CWIZCtrlBase>(control);
    };
}

struct ControlSampleRow {
    const char* className;
    std::function<std::shared_ptr<CWIZCtrlBase>()> make;
};

// The CWIZCtrlBase row sets type 99, which the control test treats as having no XML form, so that
// class is checked through the archive only.
std::vector<ControlSampleRow> ControlSamples() {
    return {
        {"CWIZCtrlBase", ControlSample<CWIZCtrlBase>([](CWIZCtrlBase& c) { c.type = 99; })},
        {"CWIZCtrlButton", ControlSample<CWIZCtrlButton>([](CWIZCtrlButton& c) { c.footerButton = 1; })},
        {"CWIZCtrlStaticText", ControlSample<CWIZCtrlStaticText>([](CWIZCtrlStaticText& c) { c.isHeading = 1; })},
        {"CWIZCtrlScrollingText", ControlSample<CWIZCtrlScrollingText>([](CWIZCtrlScrollingText& c) {
             // Flags are set to both 0 and 1 across the fields, so a reader that falls back to
             // either value for every field cannot pass by chance.
             c.isHtml = 1;
             c.textAlign = 2;
             c.verticalScrollBar = 0;
             c.horizontalScrollBar = 1;
             c.rtlReadingOrder = 1;
             c.style = 0;
             c.readOnly = 1;
             c.contentKind = 0;
             c.variable = "%Log%";
         })},
        {"CWIZCtrlComboBox", ControlSample<CWIZCtrlComboBox>([](CWIZCtrlComboBox& c) {
             c.sorted = 1;
             c.showShortcutFolders = 1;
             c.perUser = 0;
             c.variable = "%Colour%";
             c.lines = 9;
             c.comboType = 2;
         })},
        {"CWIZCtrlRadioButton", ControlSample<CWIZCtrlRadioButton>([](CWIZCtrlRadioButton& c) {
             c.groupStart = 1;
             c.groupFirstId = 604;
             c.groupLastId = 635;
         })},
        {"CWIZCtrlEditField", ControlSample<CWIZCtrlEditField>([](CWIZCtrlEditField& c) {
             c.textAlign = 1;
             c.verticalScrollBar = 0;
             c.horizontalScrollBar = 1;
             c.rtlReadingOrder = 1;
             c.style = 1;
             c.inputMode = 2;
             c.maskReturnMode = 1;
             c.readOnly = 1;
             c.startNewRow = 0;
             c.sizeColumns = 2;
             c.variable = "%Serial%";
         })},
        {"CWIZCtrlProgressBar", ControlSample<CWIZCtrlProgressBar>([](CWIZCtrlProgressBar& c) {
             c.style = 1;
             // A negative minimum checks that the range is stored signed.
             c.minimum = -5;
             c.maximum = 500;
             c.themeStyleBars = 1;
         })},
        {"CWIZCtrlCheckBox", ControlSample<CWIZCtrlCheckBox>([](CWIZCtrlCheckBox& c) {
             c.checked = 1;
             c.variable = "g_Option";
         })},
        {"CWIZCtrlListBox", ControlSample<CWIZCtrlListBox>([](CWIZCtrlListBox& c) {
             c.sorted = 1;
             c.listType = 1;
             c.multiSelect = 1;
         })},
        {"CWIZCtrlGroupBox", ControlSample<CWIZCtrlGroupBox>([](CWIZCtrlGroupBox&) {})},
    };
}

// The XML form has no class names: a screen type is created from its code,
// the bases (which have none) by class name.
std::shared_ptr<CWIZScreenBase> ReadScreenOfSameClass(const CWIZScreenBase& sample, const pugi::xml_node& element) {
    // Screens with a type code go through ReadScreenXml, which picks the class from that code. The
    // bases carry kScreenTypeNone, so they are instead created from the test registry by class
    // name and then read into.
    if (sample.type != kScreenTypeNone) return ReadScreenXml(element, true);
    std::shared_ptr<CWIZScreenBase> screen(
        static_cast<CWIZScreenBase*>(ScreenTestRegistry().Create(sample.ClassName()).release()));
    // A failed creation and a failed read both return nullptr, which the caller's ASSERT_TRUE
    // reports.
    if (!screen || !screen->ReadXml(element, true)) return nullptr;
    return screen;
}

TEST(ScreenRoundTrip, ArchiveKeepsEveryFieldOfEveryScreenClass) {
    for (const ScreenSample& sample : ScreenSamples()) {
        SCOPED_TRACE(sample.className);
        std::shared_ptr<CWIZScreenBase> screen = sample.make();
        // Checks that the factory built the named class before the round trip, so a wrong row
        // fails here rather than in the field comparison.
        ASSERT_STREQ(screen->ClassName(), sample.className);
        screen->reserved1 = 7;  // the reserved integers live in the archive form only
        screen->reserved2 = -8;

        // ThroughArchive writes the class tag with the object and also expects the reader to
        // consume every byte.
        const std::shared_ptr<CWIZScreenBase> read = ThroughArchive(*screen);
        ASSERT_TRUE(read);
        // The tag must bring back the same class, not just equal fields.
        EXPECT_STREQ(read->ClassName(), sample.className);
        // On failure, PrintTo shows both screens in XML form along with the reserved integers.
        EXPECT_EQ(*read, *screen);
    }
}

TEST(ScreenRoundTrip, XmlKeepsEveryFieldOfEveryScreenClass) {
    for (const ScreenSample& sample : ScreenSamples()) {
        SCOPED_TRACE(sample.className);
        const std::shared_ptr<CWIZScreenBase> screen = sample.make();
        // The XML form keeps control rectangles, which the archive does not.
        screen->controls.back()->rect = ControlRect{5, 6, 105, 24};

        pugi::xml_document written, reparsed;
        // Passing true writes the message tables, and the read below also passes true, so
        // languages are compared too.
        screen->WriteXml(written, true);
        // Going through text exercises escaping and the CR LF in scripts and messages.
        ReparseDocument(written, reparsed);

        const std::shared_ptr<CWIZScreenBase> read = ReadScreenOfSameClass(*screen, reparsed.child("Screen"));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, *screen);
    }
}

// Each control goes through the archive first. Only afterwards does it get a rectangle and go
// through XML, since the archive form does not keep rectangles.
TEST(ControlRoundTrip, ArchiveAndXmlKeepEveryFieldOfEveryControlClass) {
    for (const ControlSampleRow& sample : ControlSamples()) {
        SCOPED_TRACE(sample.className);
        const std::shared_ptr<CWIZCtrlBase> control = sample.make();
        ASSERT_STREQ(control->ClassName(), sample.className);

        const std::shared_ptr<CWIZCtrlBase> fromArchive = ThroughArchive(*control);
        ASSERT_TRUE(fromArchive);
        EXPECT_EQ(*fromArchive, *control);

        if (control->type == 99) continue;  // no control type: no XML form
        // A negative left edge checks that coordinates are stored signed.
        control->rect = ControlRect{-4, 8, 196, 38};
        pugi::xml_document written, reparsed;
        control->WriteXml(written, true);
        ReparseDocument(written, reparsed);
        const std::shared_ptr<CWIZCtrlBase> fromXml = ReadControlXml(reparsed.child("Control"));
        ASSERT_TRUE(fromXml);
        EXPECT_EQ(*fromXml, *control);
    }
}

// Style parts also round-trip through the archive on their own, each written with its class tag,
// outside any screen.
TEST(StyleRoundTrip, StyleRecordsStandAloneInTheArchive) {
    CStyleData style;
    style.customColours = 1;
    style.colours[kColour3DDarkShadow] = 0x00ABCDEF;
    style.fonts[kFontBodyText].weight = 700;
    style.offsets[kOffsetsForTopBanner].right = 9;
    style.screenHeight = 362;
    EXPECT_EQ(*ThroughArchive(style), style);

    CQBFont font;
    font.underline = 1;
    font.strikeOut = 1;
    font.antiAlias = 0;
    EXPECT_EQ(*ThroughArchive(font), font);

    // The offsets record is built for one banner layout. The XML test compares untouched records
    // against values built with the same constructor.
    CStyleControlAreaOffsets offsets(kOffsetsForNoBanner);
    offsets.top = 4;
    EXPECT_EQ(*ThroughArchive(offsets), offsets);

    CCustomCtrlInfo info;
    info.controlId = 400;
    info.rect = ControlRect{1, 2, 3, 4};
    EXPECT_EQ(*ThroughArchive(info), info);
}

}  // namespace
}  // namespace nb::screen_test
