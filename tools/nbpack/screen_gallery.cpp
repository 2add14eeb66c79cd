/*
 * Builds a sample project for the screen gallery. Each entry of kGalleryScreens becomes a
 * factory-made screen with roomy style settings and an English message table holding its header
 * texts plus type-specific sample texts and controls, all collected into one screen list.
 * AddScreenGallery then rewrites the Client Script so that it sets the session variables the
 * samples show, displays that list and exits. FillSamples runs after the factory has made each
 * screen's default controls, because it finds them by id.
 */
#include "screen_gallery.h"

#include <cstdio>

#include "core/screens/body_screen_types.h"
#include "core/screens/control_factory.h"
#include "core/screens/control_types.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/folder_screen_types.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/screen_factory.h"
#include "core/screens/slot_screen_types.h"

namespace nbpack {

namespace {

const char kGalleryClientScript[] =
    "-- Shows one screen of every type, then ends the session.\r\n"
    "SessionVar.Set(\"%AppFolder%\", \"C:\\\\Program Files\\\\\" .. SessionVar.Expand(\"%ProductName%\"))\r\n"
    "SessionVar.Set(\"%AppShortcutFolderName%\", SessionVar.Expand(\"%ProductName%\"))\r\n"
    "SessionVar.Set(\"%SpaceRequired%\", \"12.5 MB\")\r\n"
    "SessionVar.Set(\"%SpaceAvailable%\", \"2.1 GB\")\r\n"
    "Screen.Show(\"Every Screen Type\")\r\n"
    "Application.Exit(0)\r\n";

// One row of the gallery: the screen type to create, the screen's name, and the texts for
// IDS_HEADER_TEXT and IDS_SUBHEADER_TEXT.
struct GalleryScreen {
    std::int32_t type;
    const char* name;
    const char* header;
    const char* subheader;
};

// The order here is the order of the screens in the list; a type the factory cannot make is
// skipped.
const GalleryScreen kGalleryScreens[] = {
    {nb::kScreenStaticText, "Static Text", "Welcome", "A heading and a body of text."},
    {nb::kScreenScrollingText, "Scrolling Text", "Read Me", "A text to scroll through."},
    {nb::kScreenInstallFolder, "Install Folder", "Destination Folder", "Where the files go."},
    {nb::kScreenSelectShortcutFolder, "Shortcut Folder", "Shortcut Folder", "Where the shortcuts go."},
    {nb::kScreenEditFields, "Edit Fields", "Your Details", "Fields to fill in."},
    {nb::kScreenLicenseAgreement, "License Agreement", "License Agreement", "Please read the terms."},
    {nb::kScreenProgressBars, "Progress Bars", "Updating", "Two bars show the work."},
    {nb::kScreenRadioButtons, "Radio Buttons", "Update Type", "One choice of several."},
    {nb::kScreenComboBoxes, "Combo Boxes", "Options", "Choices in drop-down lists."},
    {nb::kScreenCheckBoxes, "Check Boxes", "Components", "Any number of choices."},
    {nb::kScreenScrollingTextProgress, "Scrolling Text Progress", "Installing", "Each step is written below."},
    {nb::kScreenListBox, "List Box", "Languages", "Items in a list."},
    {nb::kScreenButtons, "Buttons", "Maintenance", "Each button does one thing."},
    {nb::kScreenCustom, "Custom", "Custom Screen", "Controls placed by the project."},
};

// Starts a screen's message table as the default English language, with primary 9, holding only
// the header and subheader; FillSamples adds the rest.
nb::CWIZLanguageFile EnglishTexts(const GalleryScreen& sample) {
    nb::CWIZLanguageFile table;
    table.language.name = "English";
    table.language.primary = 9;
    table.language.isDefault = 1;
    table.messages.emplace_back("IDS_HEADER_TEXT", sample.header);
    table.messages.emplace_back("IDS_SUBHEADER_TEXT", sample.subheader);
    return table;
}

void Text(nb::CWIZLanguageFile& table, const std::string& id, const std::string& text) {
    table.messages.emplace_back(id, text);
}

// Only an event the screen already has gets the script; an unknown event name is ignored silently.
void SetScript(nb::CWIZScreenBase& screen, const char* event, const char* script) {
    if (nb::CQBEvent* found = screen.FindEvent(event)) found->Script = script;
}

// A control of a custom screen, placed through the screen's control list.
void AddCustomControl(nb::CWIZScreenCustom& screen, std::int32_t type, std::int32_t id, nb::ControlRect rect) {
    // Each control goes into the screen's controls and, as an id and a rectangle, into
    // customControls. A type the control factory does not know adds nothing to either.
    std::shared_ptr<nb::CWIZCtrlBase> control = nb::CreateControlOfType(type);
    if (!control) return;
    control->id = id;
    control->rect = rect;
    screen.controls.push_back(control);
    nb::CCustomCtrlInfo info;
    info.controlId = id;
    info.rect = rect;
    screen.customControls.push_back(info);
}

// Adds each type's sample texts to `texts` and adjusts the factory-made controls. The static_casts
// assume the object's class matches screen.type. Types without a case keep only their header
// texts.
void FillSamples(nb::CWIZScreenBase& screen, nb::CWIZLanguageFile& texts) {
    switch (screen.type) {
    case nb::kScreenStaticText:
        Text(texts, "IDS_CTRL_HEADINGTEXT_BODY", "Welcome to the %ProductName% update");
        Text(texts, "IDS_CTRL_STATICTEXT_BODY",
             "This wizard brings %ProductName% up to date. Click Next to go on, or Cancel to leave it as it is.");
        break;
    case nb::kScreenScrollingText:
    case nb::kScreenLicenseAgreement: {
        std::string body;
        // Thirty numbered CR LF lines make the body long enough to scroll; each formatted line
        // fits well within the 96-byte buffer.
        for (int i = 1; i <= 30; ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "%d. A line of the text, long enough to show how it wraps.\r\n", i);
            body += line;
        }
        Text(texts, "IDS_CTRL_SCROLLTEXT_BODY", body);
        break;
    }
    case nb::kScreenEditFields: {
        auto& fields = static_cast<nb::CWIZScreenEditFields&>(screen);
        fields.shownSlots = {0, 1, 2, 3};
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_01", "Name:");
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_02", "Company:");
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_03", "Serial number:");
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_04", "Folder:");
        // The mask and placeholder numbered 03 go with the third field, the serial number, whose
        // control 823 gets inputMode 2 below.
        Text(texts, "IDS_CTRL_EDIT_MASK_03", "AAAA-AAAA-AAAA");
        Text(texts, "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_03", "_");
        // Name and company share a row, each in its half.
        for (std::int32_t slot : {0, 1})
            if (auto* edit = dynamic_cast<nb::CWIZCtrlEditField*>(screen.FindControl(821 + slot))) {
                edit->sizeColumns = 2;
                edit->startNewRow = slot == 0 ? 1 : 0;
            }
        if (auto* serial = dynamic_cast<nb::CWIZCtrlEditField*>(screen.FindControl(823))) serial->inputMode = 2;
        // Controls 121 to 123 are hidden when the factory made them; an id that is not found is
        // skipped.
        for (std::int32_t id : {121, 122, 123})
            if (nb::CWIZCtrlBase* button = screen.FindControl(id)) button->visible = 0;
        break;
    }
    case nb::kScreenProgressBars:
        // Moves bar 900 through 0, 20, ... 100 and bar 901 at half of each step, then goes on to
        // the next screen.
        SetScript(screen, "On Start",
                  "for i = 0, 100, 20 do\r\n"
                  "    DlgProgressBar.SetPos(900, i)\r\n"
                  "    DlgProgressBar.SetPos(901, i / 2)\r\n"
                  "    Application.Sleep(100)\r\n"
                  "end\r\n"
                  "Screen.Next()\r\n");
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_04", "Copying files...");
        break;
    case nb::kScreenRadioButtons: {
        auto& radios = static_cast<nb::CWIZScreenRadioButtons&>(screen);
        radios.shownSlots = {0, 1, 2};
        // Three slots in one column, so the three choices stack.
        radios.columns = 1;
        radios.defaultSelection = 604;
        // The '&' marks the letter that becomes the keyboard shortcut in a Windows label.
        Text(texts, "IDS_CTRL_RADIO_BUTTON_01", "&Typical: the program and its help");
        Text(texts, "IDS_CTRL_RADIO_BUTTON_02", "&Complete: everything, with the samples");
        Text(texts, "IDS_CTRL_RADIO_BUTTON_03", "C&ustom: choose the parts yourself");
        break;
    }
    case nb::kScreenComboBoxes: {
        auto& combos = static_cast<nb::CWIZScreenComboBoxes&>(screen);
        combos.shownSlots = {0, 1};
        Text(texts, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Choose how the program looks:");
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_01", "Colour scheme:");
        Text(texts, "IDS_CTRL_COMBOBOX_01_ITEMS", "Light;;FFFFFF\r\nDark;;202020\r\nBlue;;0000FF");
        Text(texts, "IDS_CTRL_COMBOBOX_01_DEFAULT", "Light");
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_02", "Start with:");
        // Items are separated by CR LF, as in the list box text below.
        Text(texts, "IDS_CTRL_COMBOBOX_02_ITEMS", "An empty document\r\nThe last document");
        break;
    }
    case nb::kScreenCheckBoxes: {
        auto& boxes = static_cast<nb::CWIZScreenCheckBoxes&>(screen);
        boxes.shownSlots = {0, 1, 2, 3};
        // Four boxes in two columns make two rows.
        boxes.columns = 2;
        Text(texts, "IDS_CTRL_CHECK_BOX_01", "&Program files");
        Text(texts, "IDS_CTRL_CHECK_BOX_02", "&Help files");
        Text(texts, "IDS_CTRL_CHECK_BOX_03", "&Samples");
        Text(texts, "IDS_CTRL_CHECK_BOX_04", "&Desktop shortcut");
        break;
    }
    case nb::kScreenScrollingTextProgress:
        // Appends six lines to control 400, pausing with Application.Sleep(100) between them, then
        // moves on.
        SetScript(screen, "On Start",
                  "for i = 1, 6 do\r\n"
                  "    DlgScrollingText.AppendLine(400, \"Step \" .. i .. \" of 6 done.\")\r\n"
                  "    Application.Sleep(100)\r\n"
                  "end\r\n"
                  "Screen.Next()\r\n");
        break;
    case nb::kScreenListBox:
        Text(texts, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Choose the languages to install:");
        Text(texts, "IDS_CTRL_LISTBOX", "English\r\nFrench\r\nGerman\r\nItalian\r\nSpanish");
        if (auto* list = dynamic_cast<nb::CWIZCtrlListBox*>(screen.FindControl(1400))) list->listType = 1;
        break;
    case nb::kScreenButtons: {
        auto& buttons = static_cast<nb::CWIZScreenButtons&>(screen);
        buttons.shownSlots = {0, 1, 2};
        buttons.buttonWidth = 90;
        Text(texts, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "What would you like to do?");
        Text(texts, "IDS_CTRL_BUTTON_01", "&Repair");
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_01", "Puts back files that are missing or damaged.");
        Text(texts, "IDS_CTRL_BUTTON_02", "&Modify");
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_02", "Adds or removes parts of the program.");
        Text(texts, "IDS_CTRL_BUTTON_03", "Re&move");
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_03", "Takes the program off this computer.");
        break;
    }
    case nb::kScreenCustom: {
        auto& custom = static_cast<nb::CWIZScreenCustom&>(screen);
        // Every later rectangle lies within the group box's numbers: x from 20 to 470 and y from
        // 80 to 240.
        AddCustomControl(custom, nb::kControlGroupBox, 1600, {20, 80, 470, 240});
        AddCustomControl(custom, nb::kControlStaticText, 211, {35, 105, 200, 125});
        AddCustomControl(custom, nb::kControlEditField, 821, {200, 102, 450, 124});
        AddCustomControl(custom, nb::kControlCheckBox, 1300, {35, 140, 450, 160});
        AddCustomControl(custom, nb::kControlButton, 121, {35, 180, 155, 205});
        Text(texts, "IDS_CTRL_GROUP_BOX_01", "Proxy server");
        Text(texts, "IDS_CTRL_STATICTEXT_LABEL_01", "Address:");
        Text(texts, "IDS_CTRL_CHECK_BOX_01", "Use the proxy for every connection");
        Text(texts, "IDS_CTRL_BUTTON_01", "&Test");
        break;
    }
    default:
        break;
    }
}

}  // namespace

void AddScreenGallery(nb::ProjectData& project) {
    nb::CScreenListData list;
    // The same text the Client Script passes to Screen.Show, so the script finds this list.
    list.name = kScreenGalleryListName;
    for (const GalleryScreen& sample : kGalleryScreens) {
        std::shared_ptr<nb::CWIZScreenBase> screen = nb::CreateScreenOfType(sample.type);
        // A type the factory returns nothing for is left out rather than stopping the gallery.
        if (!screen) continue;
        screen->name = sample.name;
        // The system's colours and fonts, with room around the controls.
        nb::CStyleData& style = screen->styleData;
        style.headerSeparator = 1;
        style.footerSeparator = 1;
        style.headerTextX = 15;
        style.headerTextY = 10;
        // Every control-area offset gets the same margins, whatever areas the style defines.
        for (nb::CStyleControlAreaOffsets& offsets : style.offsets) {
            offsets.left = 20;
            offsets.top = 15;
            offsets.right = 20;
            offsets.bottom = 10;
        }
        nb::CWIZLanguageFile texts = EnglishTexts(sample);
        // The texts are filled before push_back, which copies the table into messageTables.
        FillSamples(*screen, texts);
        screen->messageTables.push_back(texts);
        list.screens.push_back(screen);
    }
    // The list is appended, so any screen lists the project already had stay in place.
    project.clientData.screenLists.push_back(list);
    // Only named scripts called exactly "Client Script", with case mattering, are replaced.
    for (nb::CQBEvent& script : project.clientData.namedScripts)
        if (script.Name == "Client Script") script.Script = kGalleryClientScript;
}

}  // namespace nbpack
