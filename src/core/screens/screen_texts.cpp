/*
 * Maps each control of a setup screen to the string id it shows from the screen's language table,
 * and gives the default text for a string id the tables lack. Three constant tables drive both
 * answers. Fixed rows cover the texts a screen type makes itself, with kAnyScreen rows shared by
 * all types. Numbered rows are keyed by control kind, and per-screen-type numbered rows override a
 * kind's default text. ControlStringId tries fixed rows before numbered ones, and
 * DefaultScreenText searches fixed rows, then the type's numbered rows, then the kinds' rows.
 */
#include "core/screens/screen_texts.h"

#include <cstdio>
#include <limits>

#include "core/screens/screen_base.h"

namespace nb {

namespace {

// Rows with this screen type apply to every screen. Each lookup tries them only after the screen
// type's own rows.
constexpr std::int32_t kAnyScreen = 0;

// The controls a screen type makes itself, with their own string ids and
// default texts. Slots and custom controls take numbered ids instead.
struct FixedText {
    std::int32_t screenType;
    std::int32_t controlId;  // 0: a text of the screen, not of a control
    const char* stringId;
    const char* defaultText;
};

// A screen type's row beats a shared row with the same control or string id, because the type is
// always searched first. The install folder's top instructions work this way. Rows with control id
// 0 are reachable only by string id in DefaultScreenText, never by ControlStringId.
const FixedText kFixedTexts[] = {
    {kAnyScreen, 0, "IDS_WINDOW_TITLE", "%ProductName% Setup"},
    {kAnyScreen, 0, "IDS_HEADER_TEXT", "Header"},
    {kAnyScreen, 0, "IDS_SUBHEADER_TEXT", "Subheader"},
    {kAnyScreen, kFooterNextButtonId, "IDS_CTRL_BUTTON_NEXT", "Next >"},
    {kAnyScreen, kFooterBackButtonId, "IDS_CTRL_BUTTON_BACK", "< Back"},
    {kAnyScreen, kFooterCancelButtonId, "IDS_CTRL_BUTTON_CANCEL", "Cancel"},
    {kAnyScreen, kFooterHelpButtonId, "IDS_CTRL_BUTTON_HELP", "Help"},
    {kAnyScreen, kTopInstructionsId, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", ""},
    {kAnyScreen, kBottomInstructionsId, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", ""},

    {kScreenStaticText, 200, "IDS_CTRL_STATICTEXT_BODY", "Your text goes here."},
    {kScreenStaticText, 300, "IDS_CTRL_HEADINGTEXT_BODY", "Title"},

    {kScreenScrollingText, 400, "IDS_CTRL_SCROLLTEXT_BODY", "Insert your text here..."},
    {kScreenScrollingText, 0, "IDS_CTRL_SCROLLTEXT_FILE", ""},

    {kScreenInstallFolder, kTopInstructionsId, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
     "The software will be installed in the folder listed below. To select a different location, either type in "
     "a new path, or click Change to browse for an existing folder."},
    {kScreenInstallFolder, 211, "IDS_CTRL_STATICTEXT_LABEL_01", "Install %ProductName% to:"},
    {kScreenInstallFolder, 801, "IDS_CTRL_EDIT_FOLDER", "%AppFolder%"},
    {kScreenInstallFolder, 110, "IDS_CTRL_BUTTON_BROWSE", "Change..."},
    {kScreenInstallFolder, 208, "IDS_CTRL_STATICTEXT_SPACEREQUIRED", "Space required: %SpaceRequired%"},
    {kScreenInstallFolder, 207, "IDS_CTRL_STATICTEXT_SPACEAVAILABLE",
     "Space available on selected drive: %SpaceAvailable%"},

    {kScreenSelectShortcutFolder, kTopInstructionsId, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
     "The shortcut icons will be created in the folder indicated below. If you don't want to use the default "
     "folder, you can either type a new name, or select an existing folder from the list."},
    {kScreenSelectShortcutFolder, 211, "IDS_CTRL_STATICTEXT_LABEL_01", "Shortcut Folder:"},
    {kScreenSelectShortcutFolder, 501, "IDS_CTRL_COMBOBOX_SHORTCUTFOLDERS", "%AppShortcutFolderName%"},
    {kScreenSelectShortcutFolder, 600, "IDS_CTRL_RADIOBTN_PERUSER", "Install shortcuts for current user only"},
    {kScreenSelectShortcutFolder, 601, "IDS_CTRL_RADIOBTN_ALLUSERS", "Make shortcuts available to all users"},

    {kScreenEditFields, kTopInstructionsId, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
     "Please provide the following information:"},

    {kScreenLicenseAgreement, 400, "IDS_CTRL_SCROLLTEXT_BODY", "Insert your license agreement text here..."},
    {kScreenLicenseAgreement, 0, "IDS_CTRL_SCROLLTEXT_FILE", ""},
    {kScreenLicenseAgreement, 602, "IDS_CTRL_RADIOBTN_AGREE", "I agree to the terms of this license agreement"},
    {kScreenLicenseAgreement, 603, "IDS_CTRL_RADIOBTN_DISAGREE",
     "I do not agree to the terms of this license agreement"},

    {kScreenRadioButtons, kTopInstructionsId, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
     "Please select one of the following options:"},

    {kScreenScrollingTextProgress, kTopInstructionsId, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Performing Actions:"},
    {kScreenScrollingTextProgress, 400, "IDS_CTRL_SCROLLTEXT_BODY", ""},

    {kScreenListBox, kTopInstructionsId, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
     "Please select one of the following options:"},
    {kScreenListBox, 1400, "IDS_CTRL_LISTBOX", ""},

    {kScreenCheckBoxes, kTopInstructionsId, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
     "Please select from the following options:"},
    {kScreenCheckBoxes, kBottomInstructionsId, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS",
     "Note: You may select as many options as you want.\r\n"},

    {kScreenProgressBars, kTopInstructionsId, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
     "Please wait while setup actions are performed on your system."},
    {kScreenProgressBars, 211, "IDS_CTRL_STATICTEXT_LABEL_01", "Progress One"},
    {kScreenProgressBars, 212, "IDS_CTRL_STATICTEXT_LABEL_02", "Performing Actions..."},
    {kScreenProgressBars, 900, "IDS_CTRL_PROGRESS_BAR_01", ""},
    {kScreenProgressBars, 213, "IDS_CTRL_STATICTEXT_LABEL_03", "Progress Two"},
    {kScreenProgressBars, 214, "IDS_CTRL_STATICTEXT_LABEL_04", ""},
    {kScreenProgressBars, 901, "IDS_CTRL_PROGRESS_BAR_02", ""},
};

// Numbered string ids by control type: "<format>" with the control's number.
struct NumberedText {
    std::int32_t controlType;
    const char* format;
    // This id takes number 1 and later ids count up from it. Button id 123 gives number 3 and so
    // IDS_CTRL_BUTTON_03.
    std::int32_t firstId;
    const char* defaultFormat;  // may hold the number once; null for no text
};

// ControlStringId stops at the first row of the control's type. A kind with a null defaultFormat,
// such as the combo box, gets an empty default text.
const NumberedText kNumberedTexts[] = {
    {kControlButton, "IDS_CTRL_BUTTON_%02d", 121, "Button %.2d"},
    {kControlStaticText, "IDS_CTRL_STATICTEXT_LABEL_%02d", 211, "Your text goes here."},
    {kControlScrollingText, "IDS_CTRL_SCROLLTEXT_BODY_%02d", 400, "Insert your text here..."},
    {kControlComboBox, "IDS_CTRL_COMBOBOX_%02d_DEFAULT", 502, nullptr},
    {kControlRadioButton, "IDS_CTRL_RADIO_BUTTON_%02d", 604, "Option %.2d"},
    {kControlEditField, "IDS_CTRL_EDIT_%02d", 821, nullptr},
    {kControlProgressBar, "IDS_CTRL_PROGRESS_BAR_%02d", 900, nullptr},
    {kControlCheckBox, "IDS_CTRL_CHECK_BOX_%02d", 1300, "Option %.2d"},
    {kControlListBox, "IDS_CTRL_LISTBOX_%02d", 1400, nullptr},
    {kControlGroupBox, "IDS_CTRL_GROUP_BOX_%02d", 1600, "GroupBox"},
};

// Screen types whose slots say something of their own in place of the
// control kind's default text.
struct TypeNumberedText {
    std::int32_t screenType;
    const char* format;
    const char* defaultFormat;
};

// DefaultScreenText checks these rows before kNumberedTexts. So on an edit fields screen
// IDS_CTRL_BUTTON_05 gives "..." where another screen gives "Button 05". Defaults without %.2d,
// such as the mask ids, give the same text for every number.
const TypeNumberedText kTypeNumberedTexts[] = {
    {kScreenEditFields, "IDS_CTRL_STATICTEXT_LABEL_%02d", "Prompt %.2d:"},
    {kScreenEditFields, "IDS_CTRL_BUTTON_%02d", "..."},
    {kScreenEditFields, "IDS_CTRL_EDIT_MASK_%02d", ""},
    {kScreenEditFields, "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_%02d", ""},
    {kScreenComboBoxes, "IDS_CTRL_STATICTEXT_LABEL_%02d", "Combo %.2d:"},
    {kScreenComboBoxes, "IDS_CTRL_COMBOBOX_%02d_ITEMS", ""},
    {kScreenButtons, "IDS_CTRL_STATICTEXT_LABEL_%02d",
     "Use this text to describe what happens when you click on button %.2d."},
};

// snprintf cuts a result longer than 127 characters. A format with no conversion, such as "Your
// text goes here.", ignores the number.
std::string Formatted(const char* format, int number) {
    char text[128];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// A null result sends ControlStringId on to the numbered ids. Rows with control id 0 never match,
// because they name screen texts and not controls.
const FixedText* FindFixed(std::int32_t screenType, std::int32_t controlId) {
    // The screen type's own row first, then the rows every screen shares.
    for (const FixedText& row : kFixedTexts)
        if (row.screenType == screenType && row.controlId == controlId && controlId != 0) return &row;
    for (const FixedText& row : kFixedTexts)
        if (row.screenType == kAnyScreen && row.controlId == controlId && controlId != 0) return &row;
    return nullptr;
}

}  // namespace

// An edit field of id 823 has no fixed row, so its number is 823 - 821 + 1 = 3, which gives
// IDS_CTRL_EDIT_03.
std::string ControlStringId(std::int32_t screenType, const CWIZCtrlBase& control) {
    if (const FixedText* fixed = FindFixed(screenType, control.id)) return fixed->stringId;
    for (const NumberedText& row : kNumberedTexts) {
        if (row.controlType != control.type) continue;
        // Counted wide: for an id near the bottom of the int range the number
        // lies below it, and such a control has no string id.
        const std::int64_t number = std::int64_t{control.id} - row.firstId + 1;
        if (number < std::numeric_limits<int>::min()) return {};
        // The number cannot pass the top of the int range, because control.id is at most the int32
        // maximum and every firstId is positive.
        return Formatted(row.format, static_cast<int>(number));
    }
    return {};
}

// *text is written only on a match and is left as it was when the answer is false.
// IDS_CTRL_STATICTEXT_LABEL_03 is a fixed row on a progress bars screen and gives "Progress Two".
// On an edit fields screen the same id reaches the type rows and gives "Prompt 03:".
bool DefaultScreenText(std::int32_t screenType, const std::string& stringId, std::string* text) {
    // Rows with control id 0 also match here by string id, e.g. IDS_WINDOW_TITLE.
    for (std::int32_t owner : {screenType, kAnyScreen}) {
        for (const FixedText& row : kFixedTexts) {
            if (row.screenType == owner && stringId == row.stringId) {
                *text = row.defaultText;
                return true;
            }
        }
    }
    for (const TypeNumberedText& row : kTypeNumberedTexts) {
        if (row.screenType != screenType) continue;
        // Only 1 to 99 are tried, each padded by %02d. So an unpadded id such as
        // IDS_CTRL_STATICTEXT_LABEL_3, or one with three digits, finds no default here.
        for (int number = 1; number <= 99; ++number) {
            if (Formatted(row.format, number) == stringId) {
                *text = Formatted(row.defaultFormat, number);
                return true;
            }
        }
    }
    for (const NumberedText& row : kNumberedTexts) {
        // The id's number is the last two digits the format puts in. Kinds
        // without a default text start empty, not with their string id.
        for (int number = 1; number <= 99; ++number) {
            if (Formatted(row.format, number) == stringId) {
                *text = row.defaultFormat ? Formatted(row.defaultFormat, number) : std::string();
                return true;
            }
        }
    }
    return false;
}

}  // namespace nb
