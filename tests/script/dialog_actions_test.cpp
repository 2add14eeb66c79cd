// Dialog: each stock dialog answered by a user (the presser types and clicks
// on another thread), with what it showed and what the script got back.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "dialog_presser.h"
#include "ui/dialogs/file_browse.h"

namespace nb::test {
namespace {

// One dialog interaction: the expression that opens the dialog, the buttons and text the presser
// supplies, and what the dialog and the script should show.
struct AnsweredCase {
    std::string expression;
    const char* caption;                // the dialog the user answers
    std::vector<std::string> press;     // empty: only look at it
    std::optional<std::string> typed;   // what the user types or picks first
    std::string result;                 // tostring of the script's answer
    std::string text;                   // the dialog's prompt or message; "*" for the system's choosers

    // Whether the dialog should show an icon; not checked when text is "*".
    bool icon;
};

class DialogActions : public ActionFixture {
protected:
    // Each DialogPresser is created before its expression runs, since the call does not return
    // until the dialog is answered. seen and seenOwner are read only after Finish.
    void ExpectAnswered(const std::vector<AnsweredCase>& cases) {
        for (const AnsweredCase& c : cases) {
            DialogPresser user(c.caption, c.press, c.typed);
            Expect(c.expression, c.result, 0);
            user.Finish();
            EXPECT_EQ(user.seen.caption, c.caption) << c.expression;
            // "*" marks the system's file and folder choosers, where only the caption is compared.
            if (c.text == "*") continue;
            EXPECT_EQ(user.seen.text, c.text) << c.expression;
            EXPECT_EQ(user.seen.icon, c.icon) << c.expression;
        }
    }
};

TEST_F(DialogActions, Message) {
    // Results are the Win32 button ids: 1 for OK, 2 for Cancel, 6 for Yes and 7 for No. Types 4
    // and 5 are the Yes/No and Retry/Cancel button sets, and icon values 99 and -5 show no icon.
    ExpectAnswered({
        {"Dialog.Message('Note', 'Saved.')", "Note", {"OK"}, {}, "1", "Saved.", true},
        {"Dialog.Message('Ask', 'Go on?', 4, 32)", "Ask", {"No"}, {}, "7", "Go on?", true},
        {"Dialog.Message('Ask', 'Go on?', 4, 32, 256)", "Ask", {"Yes"}, {}, "6", "Go on?", true},
        {"Dialog.Message('Retry', 'Again?', 5, 20)", "Retry", {"Cancel"}, {}, "2", "Again?", true},
        {"Dialog.Message('Plain', 'No icon', 0, 99)", "Plain", {"OK"}, {}, "1", "No icon", false},
        {"Dialog.Message('Plain', 'No icon', 0, -5)", "Plain", {"OK"}, {}, "1", "No icon", false},
    });
}

// Every dialog belongs to the main window of the moment: the screens make
// their canvas the main window while they show.
TEST_F(DialogActions, TheMainWindowOfTheMomentOwnsEachDialog) {
    // Two separate top-level windows, so an owner taken from the wrong one shows up as a mismatch.
    HWND frame = ::CreateWindowExA(0, "STATIC", "frame", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    HWND canvas = ::CreateWindowExA(0, "STATIC", "canvas", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                    nullptr, nullptr);
    const struct {
        HWND mainWindow;
        const char* expression;
        const char* caption;
    } cases[] = {
        {frame, "Dialog.Message('Owned', 'by the frame')", "Owned"},
        {canvas, "Dialog.Message('Owned', 'by the canvas')", "Owned"},
        {canvas, "Dialog.Input('Owned', 'by the canvas')", "Owned"},
        {frame, "Dialog.ComboBox('Owned', 'by the frame', {'a'}, 'a')", "Owned"},
    };
    for (const auto& c : cases) {
        // Only session->mainWindow changes between calls, so a matching owner shows each dialog
        // reads the main window when it opens.
        session->mainWindow = c.mainWindow;
        DialogPresser user(c.caption, {"OK"});
        ASSERT_EQ(Run(c.expression), 0) << c.expression;
        user.Finish();
        EXPECT_EQ(user.seenOwner, c.mainWindow) << c.expression;
    }
    // The main window is cleared before the windows are destroyed, so the session is not left
    // holding a destroyed handle.
    session->mainWindow = nullptr;
    ::DestroyWindow(canvas);
    ::DestroyWindow(frame);
}

TEST_F(DialogActions, InputAndPassword) {
    // Cancel gives the string CANCEL, and a default such as 'Bob' is returned when nothing is
    // typed. Icon 48 shows an icon; the password dialog shows one when no icon is given and none
    // with 0.
    ExpectAnswered({
        {"Dialog.Input('Name', 'Your name:')", "Name", {"OK"}, std::string("Ada"), "Ada", "Your name:", false},
        {"Dialog.Input('Name', 'Your name:', 'Bob')", "Name", {"OK"}, {}, "Bob", "Your name:", false},
        {"Dialog.Input('Name', 'Your name:', 'Bob', 48)", "Name", {"Cancel"}, {}, "CANCEL", "Your name:", true},
        {"Dialog.PasswordInput('Key', 'Password:')", "Key", {"OK"}, std::string("s3cret"), "s3cret", "Password:",
         true},
        {"Dialog.PasswordInput('Key', 'Password:', 0)", "Key", {"Cancel"}, {}, "CANCEL", "Password:", false},
    });
}

TEST_F(DialogActions, MaskedInput) {
    // Wraps the result so a table shows as Displayed|Data, and a cancelled dialog, which returns
    // nil, shows as nil.
    const std::string shown = "(function(t) return t and (t.Displayed .. '|' .. t.Data) end)(";
    // Typed digits fill the '#' places, and Data keeps only them. '12' with '_' fills the rest of
    // '##-##' with underscores. In '>>\#<' the escaped '#' is shown as itself and left out of
    // Data, while 'abc' reads as 'ABc'.
    ExpectAnswered({
        {shown + "Dialog.MaskedInput('Phone', 'Number:', '(###) ###-####'))", "Phone", {"OK"},
         std::string("5551234567"), "(555) 123-4567|5551234567", "Number:", false},
        {shown + "Dialog.MaskedInput('Code', 'Code:', '##-##', '12', 0, '_'))", "Code", {"OK"}, {}, "12-__|12",
         "Code:", false},
        {shown + "Dialog.MaskedInput('Code', 'Code:', '>>\\\\#<', 'abc', 64))", "Code", {"OK"}, {}, "AB#c|ABc",
         "Code:", true},
        {shown + "Dialog.MaskedInput('Code', 'Code:', '##-##'))", "Code", {"Cancel"}, {}, "nil", "Code:", false},
    });
}

TEST_F(DialogActions, ComboBox) {
    const std::string items = "{'Red', 'green', 'Blue', 'Greenish'}";
    // The default 'gr' selects green, the first item beginning with it. In the third call 'Mauve',
    // which is not in the list, is returned as typed.
    ExpectAnswered({
        {"Dialog.ComboBox('Pick', 'Colour:', " + items + ", 'gr')", "Pick", {"OK"}, {}, "green", "Colour:",
         true},
        {"Dialog.ComboBox('Pick', 'Colour:', " + items + ", '', false, false, 0)", "Pick", {"OK"},
         std::string("Blue"), "Blue", "Colour:", false},
        {"Dialog.ComboBox('Pick', 'Colour:', " + items + ", 'Red', true, true)", "Pick", {"OK"},
         std::string("Mauve"), "Mauve", "Colour:", true},
        {"Dialog.ComboBox('Pick', 'Colour:', " + items + ", 'Red')", "Pick", {"Cancel"}, {}, "CANCEL",
         "Colour:", true},
    });
}

TEST_F(DialogActions, FileAndFolderBrowse) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteWholeFile(folder / name, name);
    // The folder chooser walks its tree down to the start folder, listing
    // each folder on the way. Under Wine, on a busy machine, the walk through
    // a big or busy folder can fail, and the chooser then stays at its first
    // item: with other test programs filling and emptying the user's
    // temporary folder beside it, 3 of 10 walks through that folder failed,
    // and through the Windows folder all did. The chooser's start folder is
    // in the user's small, quiet Documents folder.
    char profile[MAX_PATH] = {};
    ::GetEnvironmentVariableA("USERPROFILE", profile, MAX_PATH);
    ::CreateDirectoryA((std::string(profile) + "\\Documents").c_str(), nullptr);
    TestFolder quiet(std::string(profile) + "\\Documents");
    ::CreateDirectoryA((quiet / "sub").c_str(), nullptr);
    // The prelude defines D as the fixture's folder and Q as the Documents folder with a trailing
    // backslash, so the expressions can build paths from them.
    prelude = "D = " + LuaPath("") + "\r\nQ = [[" + quiet.Path() + "\\]]\r\n";
    const std::string a = folder / "a.txt";
    const std::string sub = quiet / "sub";
    // Multiple selection returns one full path per file, joined here by ';'. The folder chooser's
    // caption is the system's "Browse for Folder", not the title passed.
    ExpectAnswered({
        {"Dialog.FileBrowse(true, 'Open it', D)[1]", "Open it", {"Open", "OK"}, a, a, "*", false},
        {"Dialog.FileBrowse(true, 'Open it', D, 'Text (*.txt)|*.txt')[1]", "Open it", {"Open", "OK"}, a, a,
         "*", false},
        {"Dialog.FileBrowse(false, 'Save it', D, nil, 'b.txt')[1]", "Save it", {"Save", "OK"}, {},
         folder / "b.txt", "*", false},
        {"Dialog.FileBrowse(true, 'Open it', D)[1]", "Open it", {"Cancel"}, {}, "CANCEL", "*", false},
        {"table.concat(Dialog.FileBrowse(true, 'Open them', D, nil, nil, nil, true), ';')", "Open them",
         {"Open", "OK"}, std::string("\"a.txt\" \"b.txt\" \"c.txt\""), a + ";" + folder / "b.txt;" + folder / "c.txt",
         "*", false},
        {"Dialog.FolderBrowse('Where?', Q..'sub\\\\')", "Browse for Folder", {"OK"}, {}, sub, "*", false},
        {"Dialog.FolderBrowse('Where?', D)", "Browse for Folder", {"Cancel"}, {}, "CANCEL", "*", false},
    });
}

// Each '|' becomes a NUL, and the filter always ends with two NULs. A trailing bar adds no third,
// and an empty text gives just the two; for example, "Text|*.txt" gives 12 bytes.
TEST(FileDialogFilter, EndsWithTwoNulsWithOrWithoutTheLastBar) {
    const struct {
        const char* text;
        std::string expected;
    } cases[] = {
        {"All Files (*.*)|*.*|", std::string("All Files (*.*)\0*.*\0\0", 21)},
        {"Text|*.txt", std::string("Text\0*.txt\0\0", 12)},
        {"", std::string("\0\0", 2)},
    };
    for (const auto& c : cases) {
        const std::vector<char> filter = FileDialogFilter(c.text);
        EXPECT_EQ(std::string(filter.begin(), filter.end()), c.expected) << c.text;
    }
}

TEST_F(DialogActions, ADefaultFileNameLongerThanTheBufferFails) {
    prelude = "D = " + LuaPath("") + "\r\n";
    // A 30000-character default name returns nil with code 1106.
    Expect("Dialog.FileBrowse(true, 'Open it', D, nil, string.rep('x', 30000))", "nil", 1106);
}

TEST_F(DialogActions, TimedMessageShowsItsTextForTheTime) {
    // With an empty press list the presser only records the dialog, which closes by itself after
    // its time.
    DialogPresser user("Wait", {});
    const DWORD start = ::GetTickCount();
    Expect("Dialog.TimedMessage('Wait', 'Working on it', 600, 64)", "nil", 0);
    EXPECT_GE(::GetTickCount() - start, 600u);
    user.Finish();
    EXPECT_EQ(user.seen.text, "Working on it");
    EXPECT_TRUE(user.seen.icon);
    // A quit that arrives meanwhile ends the wait and stays for the main loop.
    ::PostQuitMessage(3);
    Expect("Dialog.TimedMessage('Wait', 'Bye', 60000)", "nil", 0);
    MSG msg{};
    // PM_REMOVE takes the quit message out of the queue after checking it, so it does not reach a
    // later message loop in the test program.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

// A 2×2 picture in each format the splash takes.
std::string TinyBmp() {
    std::string bmp = "BM";
    auto put32 = [&](unsigned value) {
        for (int i = 0; i < 4; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](unsigned value) {
        bmp += static_cast<char>(value & 0xFF);
        bmp += static_cast<char>((value >> 8) & 0xFF);
    };
    // put32 and put16 write little-endian bytes. The fields are a file size of 54 header bytes
    // plus 16 pixel bytes, a zero reserved field, pixel offset 54, a 40-byte info header, width
    // and height 2, one plane, 24 bits per pixel, no compression and an image size of 16.
    put32(54 + 16);
    put32(0);
    put32(54);
    put32(40);
    put32(2);
    put32(2);
    put16(1);
    put16(24);
    put32(0);
    put32(16);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    // Each row holds two 3-byte pixels, 6 bytes, padded to 8 because BMP rows are a multiple of
    // four bytes; the two rows make the 16 bytes.
    for (int row = 0; row < 2; ++row) bmp += std::string("\xff\x00\x00\x00\xff\x00\x00\x00", 8);
    return bmp;
}

const char kTinyGif[] =
    "\x47\x49\x46\x38\x39\x61\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00"
    "\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";
const char kTinyPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
    "\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00"
    "\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

TEST_F(DialogActions, SplashImage) {
    WriteWholeFile(folder / "s.bmp", TinyBmp());
    // sizeof counts the NUL that ends the literal, so one byte is dropped. Building the string
    // from a length keeps the \x00 bytes inside the data.
    WriteWholeFile(folder / "s.gif", std::string(kTinyGif, sizeof kTinyGif - 1));
    WriteWholeFile(folder / "s.png", std::string(kTinyPng, sizeof kTinyPng - 1));
    WriteWholeFile(folder / "s.txt", "not a picture");
    prelude = "D = " + LuaPath("") + "\r\n";
    // A text file that is not a picture gives 1000, the same code as a missing file.
    ExpectCases({
        {"Dialog.SplashImage(D..'\\\\s.bmp', 0)", "nil", 0},
        {"Dialog.SplashImage(D..'\\\\s.bmp', 0, true)", "nil", 0},  // the window class stays; a second one still shows
        {"Dialog.SplashImage(D..'\\\\s.gif', 0)", "nil", 0},
        {"Dialog.SplashImage(D..'\\\\s.png', 0)", "nil", 0},
        {"Dialog.SplashImage(D..'\\\\s.txt', 0)", "nil", 1000},
        {"Dialog.SplashImage(D..'\\\\missing.bmp', 0)", "nil", 1000},
    });
}

}  // namespace
}  // namespace nb::test
