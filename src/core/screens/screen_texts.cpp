#include "core/screens/screen_texts.h"

#include <cstdio>

#include "core/screens/screen_base.h"

namespace nb {

namespace {

constexpr std::int32_t kAnyScreen = 0;

// The controls a screen type makes itself, with their own string ids and
// default texts. Slots and custom controls take numbered ids instead.
struct FixedText {
    std::int32_t screenType;
    std::int32_t controlId;  // 0: a text of the screen, not of a control
    const char* stringId;
    const char* defaultText;
};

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

    {kScreenRadioButtons, kTopInstructionsId, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
     "Please select one of the following options:"},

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
    std::int32_t firstId;
    const char* defaultFormat;  // may hold the number once; null for no text
};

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

std::string Formatted(const char* format, int number) {
    char text[128];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

const FixedText* FindFixed(std::int32_t screenType, std::int32_t controlId) {
    // The screen type's own row first, then the rows every screen shares.
    for (const FixedText& row : kFixedTexts)
        if (row.screenType == screenType && row.controlId == controlId && controlId != 0) return &row;
    for (const FixedText& row : kFixedTexts)
        if (row.screenType == kAnyScreen && row.controlId == controlId && controlId != 0) return &row;
    return nullptr;
}

}  // namespace

std::string ControlStringId(std::int32_t screenType, const CWIZCtrlBase& control) {
    if (const FixedText* fixed = FindFixed(screenType, control.id)) return fixed->stringId;
    for (const NumberedText& row : kNumberedTexts)
        if (row.controlType == control.type) return Formatted(row.format, control.id - row.firstId + 1);
    return {};
}

bool DefaultScreenText(std::int32_t screenType, const std::string& stringId, std::string* text) {
    for (std::int32_t owner : {screenType, kAnyScreen}) {
        for (const FixedText& row : kFixedTexts) {
            if (row.screenType == owner && stringId == row.stringId) {
                *text = row.defaultText;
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
