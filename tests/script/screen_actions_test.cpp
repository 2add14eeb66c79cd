/*
 * Shows screen lists from scripts on this thread while the ScreenDriver on a second thread waits
 * for window titles, clicks buttons, presses keys and reads child windows and pixels. Afterwards
 * each test checks the script globals, last-error codes, session variables and log that the run
 * left. Screens are built in code with ScreenActions' helpers. Screen.Show puts the list's result
 * into a script global once the list ends by Next on the last screen, the driver's EndRun or
 * Screen.End. The tests cover navigation and jumps, control actions, edit fields, styling,
 * languages, resource counts, a posted quit and a body image taken from the session's temp folder.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "screen_actions_fixture.h"
#include "core/screens/body_screen_types.h"
#include "core/screens/control_types.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/slot_screen_types.h"
#include "gui_objects.h"
#include "screen_driver.h"
#include "sys/handle.h"

namespace nb::test {
namespace {

// Buttons 100 and 101 act as Next and Back. Back walks back over the screens shown, so after B and
// C two Backs return to A. Back on A with nothing behind it neither moves nor reruns "On Preload".
// That is why seen is ABCBABC, seven entries, the same as the titles shown. Next past C ends the
// list with 10.
TEST_F(ScreenActions, NextBackAndTheEndOfTheList) {
    AddThreeScreens();
    std::vector<std::string> titles;
    ShowWhile("r = Screen.Show('Main')", [&](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("A"));
        driver.Click(100);
        ASSERT_TRUE(driver.WaitForTitle("B"));
        driver.Click(100);
        ASSERT_TRUE(driver.WaitForTitle("C"));
        driver.Click(101);
        ASSERT_TRUE(driver.WaitForTitle("B"));
        driver.Click(101);
        ASSERT_TRUE(driver.WaitForTitle("A"));
        driver.Click(101);  // the history is empty: nothing happens
        ASSERT_TRUE(driver.WaitForTitle("A"));
        driver.Click(100);
        ASSERT_TRUE(driver.WaitForTitle("B"));
        driver.PressKey(VK_RETURN);  // Enter presses the default button, Next
        ASSERT_TRUE(driver.WaitForTitle("C"));
        driver.Click(100);  // Next on the last screen ends the list
        EXPECT_TRUE(driver.WaitForNoCanvas());
        titles = driver.TitlesShown();
    });
    EXPECT_EQ(Global("r"), "10");
    EXPECT_EQ(Global("seen"), "ABCBABC");
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "B", "C", "B", "A", "B", "C"}));
    EXPECT_TRUE(LogHas("Display screen: C"));
}

TEST_F(ScreenActions, ListCompleteCodeAndReturn) {
    AddThreeScreens();
    // Show's second argument starts the list at C, and the end of the list returns the value the
    // script put in SR_LISTCOMPLETE, here 7.
    ShowWhile("SR_LISTCOMPLETE = 7\r\nr1 = Screen.Show('Main', 'C')", [](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("C"));
        driver.Click(100);
    });
    EXPECT_EQ(Global("r1"), "7");

    // Return with a negative code ends the list but keeps the result.
    CWIZScreenBase& first = *std::static_pointer_cast<CWIZScreenBase>(session->clientData.screenLists[0].screens[0]);
    // Screen.Return(-5) ends the event script at once, so 'after' stays nil, and Show answers 0.
    SetEvent(first, "On Next", "Screen.Return(-5)\r\nafter = true");
    ShowWhile("r2 = Screen.Show('Main')", [](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("A"));
        driver.Click(100);
    });
    EXPECT_EQ(Global("r2"), "0");
    EXPECT_EQ(Global("after"), "");  // never set
}

TEST_F(ScreenActions, JumpAndActionsWithoutAScreen) {
    AddThreeScreens();
    CWIZScreenBase& first = *std::static_pointer_cast<CWIZScreenBase>(session->clientData.screenLists[0].screens[0]);
    // Inside an event script, a jump to an unknown screen fails with 2821 and the script goes on.
    // A nested Show while the list is showing returns -1 with 2822. A good jump ends the script,
    // so 'after' stays nil.
    SetEvent(first, "On Next",
             "Screen.Jump('nowhere')\r\njumpError = Application.GetLastError()\r\n"
             "nested = Screen.Show('Main')\r\nnestedError = Application.GetLastError()\r\n"
             "props = Screen.GetProperties()\r\nScreen.Jump('C')\r\nafter = true");
    ShowWhile("r = Screen.Show('Main')", [](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("A"));
        driver.Click(100);
        ASSERT_TRUE(driver.WaitForTitle("C"));
        driver.Click(101);  // back to where the jump came from
        ASSERT_TRUE(driver.WaitForTitle("A"));
        driver.PressKey(VK_ESCAPE);  // "On Cancel" asks g_ConfirmSetupAbort, which this project lacks
        // The value given to EndRun, 3, is what Show returns into r.
        driver.EndRun(3);
    });
    EXPECT_EQ(Global("r"), "3");
    EXPECT_EQ(Global("jumpError"), "2821");
    EXPECT_EQ(Global("nested"), "-1");
    EXPECT_EQ(Global("nestedError"), "2822");
    EXPECT_EQ(Global("after"), "");  // never set
    // props was taken from screen A inside its event, so its name leads the joined string.
    ASSERT_EQ(Run("t = props.ScreenName .. props.ScreenType .. #props.Controls"), 0);
    EXPECT_EQ(Global("t"), "A1006");

    // With no screen showing, screen actions fail with 2820 and control actions with 1150, each
    // returning its empty value.
    ExpectCases({
        {"Screen.Show('missing')", "-1", 2821},
        {"Screen.GetProperties()", "nil", 2820},
        {"Screen.GetFocus()", "-1", 2820},
        {"Screen.GetLocalizedString('IDS_HEADER_TEXT')", "", 2820},
        {"DlgButton.GetProperties(100)", "nil", 1150},
    });
}

// The progress screen runs "On Start" each time it is shown, and its "On Finish" moves on by
// itself. It may pass too fast to catch on screen, so WaitForTitles checks the recorded sequence
// of titles rather than the current one.
TEST_F(ScreenActions, ProgressScreenStartsItsWorkAndMovesOn) {
    CScreenListData& list = AddList("Work");
    auto progress = MakeScreen<CWIZScreenProgressBars>("Working");
    // Control 900 is given the range 0 to 200 and the position 150. Control 211 is read first as
    // static text, whose default is 'Progress One', and then as a button, which returns nil with
    // 1153. The absent id 4242 gives 1151.
    SetEvent(*progress, "On Start",
             "DlgProgressBar.SetRange(900, 0, 200)\r\nDlgProgressBar.SetPos(900, 150)\r\n"
             "pos = DlgProgressBar.GetPos(900)\r\nrange = DlgProgressBar.GetRange(900)\r\n"
             "DlgProgressBar.SetProperties(900, {Text = 'half'})\r\n"
             "label = DlgStaticText.GetProperties(211).Text\r\n"
             "wrong = DlgButton.GetProperties(211)\r\nwrongError = Application.GetLastError()\r\n"
             "DlgButton.GetProperties(4242)\r\nmissingError = Application.GetLastError()\r\n"
             "starts = (starts or 0) + 1");
    SetEvent(*progress, "On Finish", "Screen.Next()");
    list.screens.push_back(progress);
    auto done = MakeScreen<CWIZScreenStaticText>("Done");
    SetEvent(*done, "On Back", "Screen.Back()");
    list.screens.push_back(done);
    session->SetUpdateLanguage(9, 1);

    std::vector<std::string> titles;
    ShowWhile("r = Screen.Show('Work')", [&](ScreenDriver& driver) {
        // The progress screen does its work and moves on by itself, however
        // fast: each of its visits is in the record.
        ASSERT_TRUE(driver.WaitForTitles({"Working", "Done"}));
        // The title sequence grows to four entries only if the work ran again and moved on again,
        // which also makes starts 2.
        driver.Click(101);  // back to the progress screen: its work runs again
        ASSERT_TRUE(driver.WaitForTitles({"Working", "Done", "Working", "Done"}));
        driver.Click(100);
        EXPECT_TRUE(driver.WaitForNoCanvas());
        titles = driver.TitlesShown();
    });
    EXPECT_EQ(Global("r"), "10");
    EXPECT_EQ(titles, (std::vector<std::string>{"Working", "Done", "Working", "Done"}));
    EXPECT_EQ(Global("starts"), "2");
    EXPECT_EQ(Global("pos"), "150");
    ASSERT_EQ(Run("t = range.Begin .. '-' .. range.End"), 0);
    EXPECT_EQ(Global("t"), "0-200");
    EXPECT_EQ(Global("label"), "Progress One");
    EXPECT_EQ(Global("wrong"), "");  // nil
    EXPECT_EQ(Global("wrongError"), "1153");
    EXPECT_EQ(Global("missingError"), "1151");
}

// Adds button 121 with its own caption, whose & and line break come back as plain text. "On
// Preload" starts a 20 ms timer whose ticks reach "On Ctrl Message" as message 150. The first tick
// stops the timer, so ticks stays 1. The click arrives as message 110 with nil details, and
// Screen.End then ends the list with 10.
TEST_F(ScreenActions, ControlMessagesReachOnCtrlMessage) {
    CScreenListData& list = AddList("Clicks");
    auto screen = MakeScreen<CWIZScreenStaticText>("Clicks");
    auto extra = std::make_shared<CWIZCtrlButton>();
    extra->id = 121;
    extra->tabOrder = 5;
    extra->rect = ControlRect{20, 150, 120, 175};
    screen->controls.push_back(extra);
    screen->messageTables[0].messages.emplace_back("IDS_CTRL_BUTTON_01", "&Press\nme");
    SetEvent(*screen, "On Ctrl Message",
             "if e_MsgID == 150 then Screen.StopTimer() ticks = (ticks or 0) + 1 return end\r\n"
             "clicked = e_CtrlID .. ':' .. e_MsgID .. ':' .. tostring(e_Details)\r\n"
             "text = DlgButton.GetProperties(121).Text\r\nScreen.End()");
    SetEvent(*screen, "On Preload", "Screen.StartTimer(20)");
    list.screens.push_back(screen);
    session->SetUpdateLanguage(9, 1);

    ShowWhile("r = Screen.Show('Clicks')", [](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("Clicks"));
        std::vector<ChildWindowState> children;
        const ChildWindowState* custom = driver.Child(121, children);
        ASSERT_NE(custom, nullptr);
        EXPECT_EQ(custom->text, "&Press\nme");
        // The first tick of the script's timer (id 2) stops it.
        ASSERT_NE(driver.WaitForEvent([](const WindowEvent& event) {
            return event.kind == WindowEventKind::kTimer && event.id == 2;
        }),
                  WindowRecord::npos);
        driver.Click(121);
    });
    EXPECT_EQ(Global("r"), "10");
    EXPECT_EQ(Global("clicked"), "121:110:nil");
    EXPECT_EQ(Global("text"), "&Press\nme");
    EXPECT_EQ(Global("ticks"), "1");
}


// Check boxes 1300 and 1301 fill the two shown slots, and 1300 is bound to g_First. Radio buttons
// 604 to 606 share %Choice%, preset to 604. Changes made by script raise no "On Ctrl Message", so
// seen and picks hold only clicks and keys. Clicking 1300 twice checks and then clears it, with
// g_First following. Alt+S checks 1301, whose handler checks 1300 by script, so g_First ends true.
TEST_F(ScreenActions, ChoicesFollowClicksKeysAndScripts) {
    CScreenListData& list = AddList("Choices");
    auto boxes = MakeScreen<CWIZScreenCheckBoxes>("Boxes");
    boxes->shownSlots = {0, 1};
    static_cast<CWIZCtrlCheckBox*>(boxes->FindControl(1300))->variable = "g_First";
    boxes->messageTables[0].messages.emplace_back("IDS_CTRL_CHECK_BOX_02", "&Second");
    // Ids below 1300 return at once, so only the check boxes are recorded.
    SetEvent(*boxes, "On Ctrl Message",
             "if e_CtrlID < 1300 then return end\r\n"
             "seen = (seen or '') .. e_CtrlID .. '=' .. tostring(e_Details.Checked) .. '/' .. tostring(g_First) .. ';'\r\n"
             "if e_CtrlID == 1301 then\r\n"
             "  DlgCheckBox.SetProperties(1300, {Checked = true, Text = 'Changed'})\r\n"
             "  box = DlgCheckBox.GetProperties(1300)\r\n"
             "  wrong = DlgRadioButton.GetProperties(1300)\r\n  wrongError = Application.GetLastError()\r\n"
             "  DlgCheckBox.GetProperties(4242)\r\n  missingError = Application.GetLastError()\r\n"
             "end");
    list.screens.push_back(boxes);
    auto radios = MakeScreen<CWIZScreenRadioButtons>("Radios");
    radios->shownSlots = {0, 1, 2};
    radios->defaultSelection = 604;
    radios->variable = "%Choice%";
    SetEvent(*radios, "On Ctrl Message",
             "if e_CtrlID < 604 then return end\r\n"
             "picks = (picks or '') .. e_CtrlID .. '=' .. tostring(e_Details.Checked) .. ':' .. "
             "SessionVar.Expand('%Choice%') .. ';'\r\n"
             "if e_CtrlID == 605 then\r\n"
             "  DlgRadioButton.SetProperties(606, {Checked = true})\r\n"
             "  after = tostring(DlgRadioButton.GetProperties(605).Checked) .. "
             "tostring(DlgRadioButton.GetProperties(606).Checked)\r\n"
             "end");
    list.screens.push_back(radios);
    session->SetUpdateLanguage(9, 1);

    int focusAfterTab = 0;
    ShowWhile("r = Screen.Show('Choices')", [&](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("Boxes"));
        driver.Click(1300);
        driver.Click(1300);
        ASSERT_TRUE(driver.WaitForFocus(1300));
        // Alt+S: the second box's mnemonic clicks it.
        driver.Post(::GetDlgItem(driver.Canvas(), 1300), WM_SYSKEYDOWN, 'S', 0x20000001);
        ASSERT_TRUE(driver.WaitForFocus(1301));
        driver.Click(100);
        ASSERT_TRUE(driver.WaitForTitle("Radios"));
        driver.Click(606);
        ASSERT_TRUE(driver.WaitForFocus(606));
        driver.PressKey(VK_UP);  // back to 605, which the arrow checks
        ASSERT_TRUE(driver.WaitForFocus(605));
        driver.PressKey(VK_TAB);  // Tab leaves the radio buttons
        // Accepts focus on any control outside 604 to 635 other than 0, so the test does not
        // depend on which control Tab reaches.
        focusAfterTab = driver.WaitForFocus([](int focused) { return focused != 0 && (focused < 604 || focused > 635); });
        driver.Click(100);
    });
    EXPECT_EQ(Global("r"), "10");
    EXPECT_EQ(Global("seen"), "1300=true/true;1300=false/false;1301=true/false;");
    ASSERT_EQ(Run("t = box.Text .. tostring(box.Checked) .. tostring(box.Visible) .. tostring(box.Enabled)"), 0);
    EXPECT_EQ(Global("t"), "Changedtruetruetrue");
    ASSERT_EQ(Run("t = tostring(g_First)"), 0);
    EXPECT_EQ(Global("t"), "true");
    EXPECT_EQ(Global("wrong"), "");
    EXPECT_EQ(Global("wrongError"), "1153");
    EXPECT_EQ(Global("missingError"), "1151");
    EXPECT_EQ(Global("picks"), "606=true:606;605=true:605;");
    // The script's check of 606 clears 605, yet the saved selection and %Choice% stay at 605, the
    // last choice made by click or key.
    EXPECT_EQ(Global("after"), "falsetrue");
    EXPECT_TRUE(focusAfterTab < 604 || focusAfterTab > 635) << focusAfterTab;
    EXPECT_NE(focusAfterTab, 0);
    EXPECT_EQ(radios->defaultSelection, 605);  // the user's last click is the selection next time
    EXPECT_EQ(session->sessionVariables.Get("%Choice%"), "605");
    ExpectCases({{"DlgCheckBox.GetProperties(1300)", "nil", 1150}, {"DlgRadioButton.GetProperties(604)", "nil", 1150}});
}

// Builds four edit fields. 821 is plain and bound to %Name%. 822 has input mode 1, a password
// field. 823 has style 1, multi-line. 824 has mode 2, masked '##-##' with '_' placeholders and
// bound to %Code%. Heights of 20 or 50 step the tops by 25 or 55: 10, 35, 60 and 115, ending at
// 140, so the group box spans 0 to 145 around them.
TEST_F(ScreenActions, EditFieldsAndGroupBoxes) {
    CScreenListData& list = AddList("Fields");
    auto screen = MakeScreen<CWIZScreenStaticText>("Fields");
    struct Field {
        std::int32_t id;
        std::int32_t mode;
        std::int32_t style;
        const char* variable;
    };
    const Field fields[] = {{821, 0, 0, "%Name%"}, {822, 1, 0, ""}, {823, 0, 1, ""}, {824, 2, 0, "%Code%"}};
    std::int32_t top = 10;
    for (const Field& f : fields) {
        auto field = std::make_shared<CWIZCtrlEditField>();
        field->id = f.id;
        field->inputMode = f.mode;
        field->style = f.style;
        field->variable = f.variable;
        // Tab orders 21 to 24 keep the fields in id order.
        field->tabOrder = f.id - 800;
        field->rect = ControlRect{20, top, 220, top + (f.style ? 50 : 20)};
        top += f.style ? 55 : 25;
        screen->controls.push_back(field);
    }
    auto group = std::make_shared<CWIZCtrlGroupBox>();
    group->id = 1600;
    group->tabOrder = 40;
    group->rect = ControlRect{10, 0, 240, top + 5};
    screen->controls.push_back(group);
    // Hiding the heading and body text leaves only the fields and the group box on the body.
    screen->FindControl(CWIZScreenStaticText::kBodyTextId)->visible = 0;
    screen->FindControl(CWIZScreenStaticText::kHeadingId)->visible = 0;
    screen->messageTables[0].messages.emplace_back("IDS_CTRL_EDIT_MASK_04", "##-##");
    screen->messageTables[0].messages.emplace_back("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_04", "_");
    screen->messageTables[0].messages.emplace_back("IDS_CTRL_EDIT_02", "secret");
    // Message 115 carries a field's text after each change, so typing 'ab' records 821:a and then
    // 821:ab.
    SetEvent(*screen, "On Ctrl Message",
             "if e_MsgID == 115 then changes = (changes or '') .. e_CtrlID .. ':' .. e_Details.Text .. ';' end");
    // On Next reads the fields' final state, makes 823 single-line, and renames and disables the
    // group box. Reading 821 as a group box fails with 1153.
    SetEvent(*screen, "On Next",
             "name = DlgEditField.GetProperties(821)\r\ncode = DlgEditField.GetProperties(824).Text\r\n"
             "DlgEditField.SetProperties(823, {Multiline = false, Text = 'one line'})\r\n"
             "multi = DlgEditField.GetProperties(823)\r\n"
             "box = DlgGroupBox.GetProperties(1600)\r\nDlgGroupBox.SetProperties(1600, {Text = 'Frame', Enabled = false})\r\n"
             "box2 = DlgGroupBox.GetProperties(1600)\r\n"
             "DlgGroupBox.GetProperties(821)\r\nwrongError = Application.GetLastError()\r\n"
             "Screen.End()");
    list.screens.push_back(screen);
    session->SetUpdateLanguage(9, 1);

    LONG passwordStyle = 0, multiStyleBefore = 0;
    ShowWhile("r = Screen.Show('Fields')", [&](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("Fields"));
        HWND canvas = driver.Canvas();
        passwordStyle = ::GetWindowLongA(::GetDlgItem(canvas, 822), GWL_STYLE);
        multiStyleBefore = ::GetWindowLongA(::GetDlgItem(canvas, 823), GWL_STYLE);
        // Characters posted to the field go through its own input handling, so the mask on 824
        // judges each one.
        for (char c : std::string("ab")) ::PostMessageA(::GetDlgItem(canvas, 821), WM_CHAR, c, 1);
        for (char c : std::string("1x23")) ::PostMessageA(::GetDlgItem(canvas, 824), WM_CHAR, c, 1);
        driver.Click(100);
    });
    EXPECT_EQ(Global("r"), "10");
    EXPECT_NE(passwordStyle & ES_PASSWORD, 0);
    EXPECT_NE(multiStyleBefore & ES_MULTILINE, 0);
    ASSERT_EQ(Run("t = name.Text .. tostring(name.Multiline) .. tostring(name.Enabled) .. tostring(name.Visible)"), 0);
    EXPECT_EQ(Global("t"), "abfalsetruetrue");
    EXPECT_EQ(session->sessionVariables.Get("%Name%"), "ab");
    EXPECT_EQ(Global("code"), "12-3_");  // the x fits no digit place
    EXPECT_EQ(session->sessionVariables.Get("%Code%"), "12-3_");
    EXPECT_EQ(Global("changes").substr(0, 10), "821:a;821:") << Global("changes");
    EXPECT_NE(Global("changes").find("821:ab;"), std::string::npos);
    EXPECT_NE(Global("changes").find("824:12-3_;"), std::string::npos);
    ASSERT_EQ(Run("t = multi.Text .. tostring(multi.Multiline)"), 0);
    EXPECT_EQ(Global("t"), "one linefalse");
    ASSERT_EQ(Run("t = box.Text .. tostring(box.Enabled) .. box2.Text .. tostring(box2.Enabled)"), 0);
    EXPECT_EQ(Global("t"), "GroupBoxtrueFramefalse");
    EXPECT_EQ(Global("wrongError"), "1153");
}

// Custom colours paint the banner, the footer and the body, sampled 3 pixels in from the client
// edges and at mid-height. With _DisableCloseButton set, GetMenuState returns -1 for SC_CLOSE, so
// the system menu holds no close item.
TEST_F(ScreenActions, StyleColoursAndTheDisabledCloseBox) {
    CScreenListData& list = AddList("Styled");
    auto screen = MakeScreen<CWIZScreenStaticText>("Styled");
    screen->styleData.customColours = 1;
    screen->styleData.colours[kColourTopBannerBackground] = RGB(255, 0, 0);
    screen->styleData.colours[kColourFooterBackground] = RGB(0, 0, 255);
    screen->styleData.colours[kColourBodyBackground] = RGB(0, 255, 0);
    list.screens.push_back(screen);
    session->SetUpdateLanguage(9, 1);
    ShowWhile("_DisableCloseButton = true\r\nr = Screen.Show('Styled')", [](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("Styled"));
        ASSERT_TRUE(driver.WaitForPaint());
        RECT client;
        ::GetClientRect(driver.Canvas(), &client);
        EXPECT_EQ(driver.Pixel(3, 3), RGB(255, 0, 0)) << "top banner";
        EXPECT_EQ(driver.Pixel(3, client.bottom - 3), RGB(0, 0, 255)) << "footer";
        EXPECT_EQ(driver.Pixel(3, client.bottom / 2), RGB(0, 255, 0)) << "body";
        HMENU menu = ::GetSystemMenu(driver.Canvas(), FALSE);
        EXPECT_EQ(::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
        driver.EndRun(4);
    });
    EXPECT_EQ(Global("r"), "4");
}

// The first screen carries English and German tables, while the second has none and keeps its
// defaults. Switching to language 7 shows one 'Error finding language.' box for the screen without
// tables, which the driver answers. The first screen then shows the German title and Next caption,
// and the second shows its default title built from %ProductName%.
TEST_F(ScreenActions, LanguageOfTheScreens) {
    CScreenListData& list = AddList("Languages");
    auto screen = MakeScreen<CWIZScreenStaticText>("English title");
    CWIZLanguageFile german;
    german.language.name = "Deutsch";
    german.language.primary = 7;
    german.messages.emplace_back("IDS_WINDOW_TITLE", "Deutscher Titel");
    german.messages.emplace_back("IDS_CTRL_BUTTON_NEXT", "&Weiter >");
    screen->messageTables.push_back(german);
    list.screens.push_back(screen);
    auto englishOnly = std::make_shared<CWIZScreenStaticText>();
    englishOnly->name = "no tables";
    list.screens.push_back(englishOnly);
    session->sessionVariables.Set("%ProductName%", "Demo");

    // The screen without tables cannot follow: it says so once per change.
    DriveScreens([&] { session->SetUpdateLanguage(7, 1); },
                 [](ScreenDriver& driver) { EXPECT_TRUE(driver.AnswerMessageBox("Error finding language.")); });
    ShowWhile("r = Screen.Show('Languages')", [](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("Deutscher Titel"));
        std::vector<ChildWindowState> children;
        const ChildWindowState* next = driver.Child(100, children);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->text, "&Weiter >");
        driver.Click(100);
        // The second screen has its defaults.
        ASSERT_TRUE(driver.WaitForTitle("Demo Setup"));
        driver.EndRun(0);
    });
    EXPECT_TRUE(LogHas("Error finding language."));
}

// Fonts, brushes, bitmaps and windows made for a screen go with it: a list
// walked through 200 times Next and Back leaves the process holding what a
// list walked through once left. (Counted between lists: the screen shown
// holds images of its buttons' looks as it has painted them so far.)
TEST_F(ScreenActions, ResourcesAreFreedWithTheirScreens) {
    // The single walk runs before the first count, so anything made once for all lists is already
    // in afterOne. The 200-cycle walk must then add nothing.
    AddThreeScreens();
    KeepDeviceContextsAhead(owner_.get());
    auto walk = [this](int cycles) {
        ShowWhile("r = Screen.Show('Main')", [cycles](ScreenDriver& driver) {
            ASSERT_TRUE(driver.WaitForTitle("A"));
            for (int cycle = 1; cycle <= cycles; ++cycle) {
                driver.Click(100);
                ASSERT_TRUE(driver.WaitForTitle("B"));
                driver.Click(101);
                ASSERT_TRUE(driver.WaitForTitle("A"));
            }
            driver.EndRun(0);
        });
    };
    // What is made once for all lists is made by the first.
    walk(1);
    const GuiObjectCount afterOne = CountGuiObjects();
    walk(200);
    const GuiObjectCount afterTwoHundred = CountGuiObjects();
    // Both counts go into the test's recorded properties, so a change shows even when the counts
    // match.
    RecordProperty("gdi_objects", std::to_string(afterOne.gdi) + " then " + std::to_string(afterTwoHundred.gdi));
    RecordProperty("user_objects", std::to_string(afterOne.user) + " then " + std::to_string(afterTwoHundred.user));
    EXPECT_GT(afterOne.gdi, 0);
    EXPECT_GT(afterOne.user, 0);
    EXPECT_EQ(afterTwoHundred.gdi, afterOne.gdi) << afterOne.gdiKinds << "\nthen " << afterTwoHundred.gdiKinds;
    EXPECT_EQ(afterTwoHundred.user, afterOne.user);
}

}  // namespace
}  // namespace nb::test

namespace nb::test {
namespace {

// A WM_QUIT posted to the UI thread while A shows ends the list with 0. It leaves mainWindow at
// the fixture's owner window and stays in the queue, with 42 as its code, for the caller's own
// loop.
TEST_F(ScreenActions, TheApplicationWindowAndTheQuitOutliveTheScreens) {
    AddThreeScreens();
    const DWORD uiThread = ::GetCurrentThreadId();
    ShowWhile("r = Screen.Show('Main')", [uiThread](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("A"));
        // A quit that arrives while screens show ends them and is kept for the
        // loop outside them.
        ::PostThreadMessageA(uiThread, WM_QUIT, 42, 0);
    });
    EXPECT_EQ(Global("r"), "0");
    EXPECT_EQ(session->mainWindow, owner_.get());
    MSG quit;
    ASSERT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 42u);
}

}  // namespace
}  // namespace nb::test

namespace nb::test {
namespace {

// A solid 24-bit bitmap file of the colour.
void WriteSolidBitmap(const std::string& path, int width, int height, COLORREF colour) {
    // Bitmap rows are padded to a multiple of four bytes: width 40 gives 120 bytes, already
    // aligned, while width 5 would give 15, rounded up to 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    // The pixels follow 54 bytes of headers, the 14-byte file header and the 40-byte info header.
    std::string bytes(54 + static_cast<size_t>(stride * height), '\0');
    auto put32 = [&bytes](size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // These are the file size, the pixel offset, the info header size, the width and the height. A
    // positive height stores rows bottom-up, which a solid fill does not notice.
    put32(2, static_cast<std::uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    // One plane at 24 bits per pixel. The fields left at zero mean no compression.
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + static_cast<size_t>(y * stride + x * 3);
            // Each pixel is stored blue, green, red.
            bytes[at] = static_cast<char>(GetBValue(colour));
            bytes[at + 1] = static_cast<char>(GetGValue(colour));
            bytes[at + 2] = static_cast<char>(GetRValue(colour));
        }
    }
    WriteWholeFile(path, bytes);
}

// The image record names a design-time path, but the picture is written only into the session's
// temp folder, so the screen must load it from there. With no banner, the 40x30 picture sits at
// the top-left of the screen. The points (5,5) and (35,25) fall inside it, and (45,5) lies beside
// it and shows the body colour.
TEST_F(ScreenActions, TheBodyImageComesFromTheSessionFolder) {
    ::CreateDirectoryA(session->tempFolder.c_str(), nullptr);
    WriteSolidBitmap(session->tempFolder + "\\back.bmp", 40, 30, RGB(255, 0, 255));
    CImageInfo image;
    image.name = "Back";
    image.storedPath = "C:\\design\\images\\back.bmp";
    image.kind = kImageBody;
    session->images.push_back(image);
    CScreenListData& list = AddList("Pictures");
    auto screen = MakeScreen<CWIZScreenStaticText>("Pictures");
    screen->bannerStyle = kBannerNone;
    screen->styleData.bodyImage = "back";  // names match without regard to case
    screen->styleData.customColours = 1;
    screen->styleData.colours[kColourBodyBackground] = RGB(0, 128, 0);
    // No text over the picture.
    screen->FindControl(CWIZScreenStaticText::kHeadingId)->visible = 0;
    screen->FindControl(CWIZScreenStaticText::kBodyTextId)->visible = 0;
    list.screens.push_back(screen);
    session->SetUpdateLanguage(9, 1);
    ShowWhile("r = Screen.Show('Pictures')", [](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("Pictures"));
        ASSERT_TRUE(driver.WaitForPaint());
        EXPECT_EQ(driver.Pixel(5, 5), RGB(255, 0, 255)) << "the picture at the screen's top-left corner";
        EXPECT_EQ(driver.Pixel(35, 25), RGB(255, 0, 255));
        EXPECT_EQ(driver.Pixel(45, 5), RGB(0, 128, 0)) << "the body colour beside it";
        driver.EndRun(0);
    });
}

}  // namespace
}  // namespace nb::test
