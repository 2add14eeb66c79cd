// StatusDlg: what script calls make the window show, the answers the actions
// give, the owner it disables and outlives, and Cancel pressed by a user
// during a real transfer and copy.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "action_fixture.h"
#include "dialog_presser.h"
#include "test_servers.h"
#include "ui/dialogs/status_dialog.h"

namespace nb::test {
namespace {

// A 512-byte zeroed buffer: a longer text comes back cut to 511 characters, and a failed read
// gives an empty string.
std::string TextOf(HWND window) {
    char text[512] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// GetWindowRect gives screen coordinates. Mapping from the desktop (nullptr) treats the RECT as
// two POINTs and makes them relative to the dialog's client area, so controls can be compared with
// each other.
RECT RectIn(HWND dialog, HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Outer size, frame and caption included, so the height shrinks by exactly the room the layout
// gives up.
int HeightOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

int WidthOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect.right - rect.left;
}

// Width of the bitmap behind the icon, not of the static that shows it. GetIconInfo hands back
// bitmaps the caller must delete. The colour bitmap is used when there is one, otherwise the mask,
// whose width is the icon's. A null icon or a failed lookup gives 0.
int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// A top-level window standing in for the main window or the screens' canvas.
HWND MakeOwner() {
    // Visible, parentless popup at 100,100 sized 400 by 300. The caller must destroy it.
    return ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                             nullptr, nullptr);
}

// Window() reads the dialog handle the session holds at the moment, so after the dialog is made
// again it returns the new handle. Item() looks controls up by their numeric ids.
class StatusDialogActions : public ActionFixture {
protected:
    HWND Window() { return session->statusDialog.Handle(); }
    HWND Item(int id) { return ::GetDlgItem(Window(), id); }
    void RunOk(const std::string& text) { ASSERT_EQ(Run(text), 0) << text; }
};

// Rows run in order, each on the state the rows above left. Before any window exists, the meter
// position reads -1. SetMessage makes the window, so the position then reads 0. SetMeterRange(10,
// 20) moves the position to the range's low end, and SetMeterPos(300) is held at the high end, 20.
// Show's second argument sets the cancelled mark either way, and a second Hide in a row answers
// like the first.
TEST_F(StatusDialogActions, AnswersWithAndWithoutADialog) {
    ExpectCases({
        {"StatusDlg.IsCancelled()", "false", 0},
        {"StatusDlg.GetMeterPos()", "-1", 0},
        {"StatusDlg.GetAutoSize()", "true", 0},
        {"StatusDlg.Hide()", "nil", 0},
        {"StatusDlg.SetMessage('kept for later')", "nil", 0},
        {"StatusDlg.GetMeterPos()", "0", 0},
        {"StatusDlg.SetMeterRange(10, 20)", "nil", 0},
        {"StatusDlg.GetMeterPos()", "10", 0},
        {"StatusDlg.SetMeterPos(15)", "nil", 0},
        {"StatusDlg.GetMeterPos()", "15", 0},
        {"StatusDlg.SetMeterPos(300)", "nil", 0},
        {"StatusDlg.GetMeterPos()", "20", 0},
        {"StatusDlg.SetCancelled(true)", "nil", 0},
        {"StatusDlg.IsCancelled()", "true", 0},
        {"StatusDlg.Show(0, false)", "nil", 0},
        {"StatusDlg.IsCancelled()", "false", 0},
        {"StatusDlg.Show(0, true)", "nil", 0},
        {"StatusDlg.IsCancelled()", "true", 0},
        {"StatusDlg.SetAutoSize(false)", "nil", 0},
        {"StatusDlg.GetAutoSize()", "false", 0},
        {"StatusDlg.Hide()", "nil", 0},
        {"StatusDlg.Hide()", "nil", 0},
    });
    // The window still exists after the last Hide; only its visibility is checked.
    EXPECT_FALSE(::IsWindowVisible(Window()));
}

// LoadIcon with no instance returns the system's shared icons, so these handles can be compared
// directly with the one the icon static holds.
TEST_F(StatusDialogActions, ScriptCallsShowInTheWindow) {
    const HICON stop = ::LoadIcon(nullptr, IDI_HAND);
    const HICON question = ::LoadIcon(nullptr, IDI_QUESTION);
    const HICON information = ::LoadIcon(nullptr, IDI_ASTERISK);
    // The state expected after a row's script: window text, the three controls' texts or
    // visibility, the meter and its position.
    struct Shown {
        const char* script;
        bool visible;
        const char* title;
        const char* status;
        const char* message;
        HICON icon;  // nullptr: no icon shown
        const char* cancel;  // nullptr: no Cancel button shown
        bool meter;
        // Read from the progress bar even while the bar or the dialog is hidden. The last row
        // shows 42 kept after Hide.
        int position;
    };
    // Each row runs after the rows above it.
    const Shown rows[] = {
        {"StatusDlg.SetMessage('before any Show')", false, "Status", "Message:", "before any Show", nullptr, "Cancel",
         true, 0},
        {"StatusDlg.Show()", true, "Status", "Message:", "before any Show", nullptr, "Cancel", true, 0},
        {"StatusDlg.SetTitle('Copying') StatusDlg.SetStatusText('To: c:\\\\b') StatusDlg.SetMessage('From: a')",
         true, "Copying", "To: c:\\b", "From: a", nullptr, "Cancel", true, 0},
        {"StatusDlg.Show(16)", true, "Copying", "To: c:\\b", "From: a", stop, "Cancel", true, 0},
        {"StatusDlg.Show(10)", true, "Copying", "To: c:\\b", "From: a", stop, "Cancel", true, 0},
        {"StatusDlg.Show(32)", true, "Copying", "To: c:\\b", "From: a", question, "Cancel", true, 0},
        {"StatusDlg.Show(20)", true, "Copying", "To: c:\\b", "From: a", information, "Cancel", true, 0},
        {"StatusDlg.Show(99)", true, "Copying", "To: c:\\b", "From: a", nullptr, "Cancel", true, 0},
        {"StatusDlg.Show(-1)", true, "Copying", "To: c:\\b", "From: a", nullptr, "Cancel", true, 0},
        {"StatusDlg.ShowCancelButton(false)", true, "Copying", "To: c:\\b", "From: a", nullptr, nullptr, true, 0},
        {"StatusDlg.ShowCancelButton(true, 'Stop')", true, "Copying", "To: c:\\b", "From: a", nullptr, "Stop", true,
         0},
        {"StatusDlg.ShowCancelButton()", true, "Copying", "To: c:\\b", "From: a", nullptr, "Cancel", true, 0},
        {"StatusDlg.ShowProgressMeter(false)", true, "Copying", "To: c:\\b", "From: a", nullptr, "Cancel", false, 0},
        {"StatusDlg.ShowProgressMeter() StatusDlg.SetMeterPos(42)", true, "Copying", "To: c:\\b", "From: a", nullptr,
         "Cancel", true, 42},
        {"StatusDlg.Hide()", false, "Copying", "To: c:\\b", "From: a", nullptr, "Cancel", true, 42},
    };
    // Controls 1021 and 1022 hold the status and message texts, 1019 the icon, 1023 Cancel and
    // 1020 the meter. IsWindowVisible is true only when every parent is visible too, so each
    // control is expected shown only when the row expects the dialog shown.
    for (const Shown& row : rows) {
        RunOk(row.script);
        ASSERT_TRUE(::IsWindow(Window())) << row.script;
        EXPECT_EQ(::IsWindowVisible(Window()) != FALSE, row.visible) << row.script;
        EXPECT_EQ(session->statusDialogShown, row.visible) << row.script;
        EXPECT_EQ(TextOf(Window()), row.title) << row.script;
        EXPECT_EQ(TextOf(Item(1021)), row.status) << row.script;
        EXPECT_EQ(TextOf(Item(1022)), row.message) << row.script;
        EXPECT_EQ(::IsWindowVisible(Item(1019)) != FALSE, row.icon != nullptr && row.visible) << row.script;
        // The icon handle is compared only when one is expected.
        if (row.icon) {
            EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(Item(1019), STM_GETICON, 0, 0)), row.icon) << row.script;
        }
        EXPECT_EQ(::IsWindowVisible(Item(1023)) != FALSE, row.cancel != nullptr && row.visible) << row.script;
        if (row.cancel) {
            EXPECT_EQ(TextOf(Item(1023)), row.cancel) << row.script;
        }
        EXPECT_EQ(::IsWindowVisible(Item(1020)) != FALSE, row.meter && row.visible) << row.script;
        // The position is compared in every row, whether or not the meter shows.
        EXPECT_EQ(::SendMessageA(Item(1020), PBM_GETPOS, 0, 0), row.position) << row.script;
    }
}

TEST_F(StatusDialogActions, LayoutFollowsIconButtonAndTexts) {
    // The message starts 4 pixels right of the icon the static draws, whichever it is.
    RECT icon{};
    // Each of these types shows an icon. The rectangle kept after the loop is the one for 64, used
    // below once the icon is gone.
    for (int type : {16, 32, 48, 64}) {
        RunOk("StatusDlg.Show(" + std::to_string(type) + ")");
        icon = RectIn(Window(), Item(1019));
        // Example: a 32-pixel icon whose static starts at x = 10 puts the message's left edge at
        // 46.
        const int drawnWidth = IconWidth(reinterpret_cast<HICON>(::SendMessageA(Item(1019), STM_GETICON, 0, 0)));
        ASSERT_GT(drawnWidth, 0) << type;
        EXPECT_EQ(RectIn(Window(), Item(1022)).left, icon.left + drawnWidth + 4) << type;
    }
    RunOk("StatusDlg.Show(0)");
    EXPECT_EQ(RectIn(Window(), Item(1022)).left, icon.left);  // the message takes the icon's place

    // Hiding Cancel takes away its height and the gap above it, and no more.
    const int withCancel = HeightOf(Window());
    // From the meter's bottom to Cancel's bottom: the button's height plus the gap above it.
    // Example: 80 and 110 mean the window must lose exactly 30 pixels.
    const int cancelRoom = RectIn(Window(), Item(1023)).bottom - RectIn(Window(), Item(1020)).bottom;
    RunOk("StatusDlg.ShowCancelButton(false)");
    EXPECT_EQ(HeightOf(Window()), withCancel - cancelRoom);
    RunOk("StatusDlg.ShowCancelButton(true)");
    EXPECT_EQ(HeightOf(Window()), withCancel);

    // Auto size fits long and multi-line texts; without it the dialog keeps its size.
    const int width = WidthOf(Window());
    // Forty repetitions make a 200-character single line, wider than the dialog.
    RunOk("StatusDlg.SetMessage(string.rep('wide ', 40))");
    EXPECT_GT(WidthOf(Window()), width);
    // This replaces the wide message, and the width falls back to where it started. Only the
    // height grows.
    RunOk("StatusDlg.SetMessage('one\\r\\ntwo\\r\\nthree\\r\\nfour\\r\\nfive')");
    EXPECT_EQ(WidthOf(Window()), width);
    EXPECT_GT(HeightOf(Window()), withCancel);
    const RECT message = RectIn(Window(), Item(1022));
    // The message's bottom stays at or above the status text's top, so the grown message does not
    // overlap it.
    EXPECT_LE(message.bottom, RectIn(Window(), Item(1021)).top);
    RunOk("StatusDlg.SetAutoSize(false) StatusDlg.SetMessage(string.rep('wide ', 40))");
    EXPECT_EQ(WidthOf(Window()), width);
    RunOk("StatusDlg.Hide()");
}

// session->mainWindow is the window the dialog is made for. Showing disables it, and hiding
// enables it again.
TEST_F(StatusDialogActions, TheOwnerIsDisabledWhileShownAndMayGoFirst) {
    HWND owner = MakeOwner();
    ASSERT_TRUE(owner);
    session->mainWindow = owner;
    RunOk("StatusDlg.Show()");
    EXPECT_EQ(::GetWindow(Window(), GW_OWNER), owner);
    EXPECT_FALSE(::IsWindowEnabled(owner));
    RunOk("StatusDlg.Hide()");
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_FALSE(session->statusDialogShown);

    // An owner that closes while the dialog shows takes the window with it:
    // the handle and the shown mark go too, and the next call starts afresh.
    RunOk("StatusDlg.SetMessage('first') StatusDlg.Show()");
    ::DestroyWindow(owner);
    // Destroying an owner destroys the windows it owns. The dialog notices this: its handle is
    // gone, and the session's shown mark is cleared without any script call.
    EXPECT_FALSE(session->statusDialog.Exists());
    EXPECT_FALSE(session->statusDialogShown);
    Expect("StatusDlg.IsCancelled()", "false", 0);
    Expect("StatusDlg.SetMessage('again')", "nil", 0);
    EXPECT_TRUE(::IsWindow(Window()));
    EXPECT_EQ(::GetWindow(Window(), GW_OWNER), nullptr);  // the main window is gone

    // The owner's closing code releases the dialog first: the owner is enabled again.
    HWND canvas = MakeOwner();
    session->mainWindow = canvas;
    RunOk("StatusDlg.Show()");
    EXPECT_EQ(::GetWindow(Window(), GW_OWNER), canvas);  // made again for the window of the moment
    // ReleaseOwner on the current owner destroys the dialog, enables the owner and clears the
    // shown mark in one call.
    session->statusDialog.ReleaseOwner(canvas);
    EXPECT_TRUE(::IsWindowEnabled(canvas));
    EXPECT_FALSE(session->statusDialog.Exists());
    EXPECT_FALSE(session->statusDialogShown);

    // A hidden dialog follows the main window when it changes.
    RunOk("StatusDlg.SetMessage('follows')");
    // Only mainWindow changes here. The next call makes the dialog for the new window and keeps
    // the message set before.
    HWND frame = MakeOwner();
    session->mainWindow = frame;
    RunOk("StatusDlg.SetTitle('next')");
    EXPECT_EQ(::GetWindow(Window(), GW_OWNER), frame);
    EXPECT_EQ(TextOf(Item(1022)), "follows");
    // The main window is cleared and the dialog destroyed before the two remaining owners, so no
    // handle outlives the test.
    session->mainWindow = nullptr;
    session->statusDialog.Destroy();
    ::DestroyWindow(canvas);
    ::DestroyWindow(frame);
}

// Each call may pump messages. A WM_QUIT posted before the call must still be there afterwards
// with its code 7. PeekMessage with PM_REMOVE takes it out, so the next call starts with exactly
// one.
TEST_F(StatusDialogActions, AQuitMessageOutlivesEveryPump) {
    const char* calls[] = {"StatusDlg.SetTitle('t')", "StatusDlg.SetStatusText('s')", "StatusDlg.SetMessage('m')",
                           "StatusDlg.SetMeterRange(0, 10)", "StatusDlg.SetMeterPos(5)",
                           "StatusDlg.Show() StatusDlg.Hide()"};
    for (const char* call : calls) {
        ::PostQuitMessage(7);
        RunOk(call);
        MSG msg{};
        ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << call;
        EXPECT_EQ(msg.wParam, 7u) << call;
    }
}

// Cancel pressed by the user while real work reports to the shown dialog.
class StatusDialogCancel : public StatusDialogActions {
protected:
    // The prelude gives the scripts H and HP for the HTTP server, and OUT, SRC, COPY and NEXT as
    // Lua path literals. The out and copy folders are made first because OUT and COPY point into
    // them.
    void SetUp() override {
        NB_REQUIRE_SERVERS();
        const TestServers& s = Servers();
        prelude = "H = 'http://127.0.0.1:" + std::to_string(s.http) + "'\r\nHP = " + std::to_string(s.http) +
                  "\r\nOUT = " + LuaPath("out\\file.bin") + "\r\nSRC = " + LuaPath("big.bin") + "\r\nCOPY = " +
                  LuaPath("copy\\") + "\r\nNEXT = " + LuaPath("next.bin") + "\r\n";
        ::CreateDirectoryA((folder / "out").c_str(), nullptr);
        ::CreateDirectoryA((folder / "copy").c_str(), nullptr);
    }
    // Names in one folder, without any that start with '.', so "." and ".." drop out. A missing
    // folder gives an empty list.
    std::vector<std::string> FilesIn(const std::string& name) {
        std::vector<std::string> names;
        WIN32_FIND_DATAA data;
        HANDLE find = ::FindFirstFileA((folder / name + "\\*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            if (data.cFileName[0] != '.') names.push_back(data.cFileName);
        } while (::FindNextFileA(find, &data));
        ::FindClose(find);
        return names;
    }
};

// The old file is there so the test can tell that a cancelled download leaves the target as it
// was.
TEST_F(StatusDialogCancel, CancelStopsADownloadAndNotTheNextOne) {
    WriteWholeFile(folder / "out\\file.bin", "the old file");
    // The presser gets "Downloading" and the button "Cancel". After Finish, what it pressed and
    // the text it saw are compared.
    DialogPresser user("Downloading", {"Cancel"});
    // /slow/4000000 is meant to keep the transfer running long enough for Cancel to arrive
    // mid-download.
    RunOk("StatusDlg.Show()\r\n"
          "HTTP.Download(H..'/slow/4000000', OUT, 0, 30, HP)\r\n"
          "e = Application.GetLastError()\r\n"
          "c = tostring(StatusDlg.IsCancelled())\r\n"
          "HTTP.Download(H..'/large/3000', NEXT, 0, 30, HP)\r\n"
          "n = Application.GetLastError()\r\n"
          "StatusDlg.Hide()");
    user.Finish();
    EXPECT_EQ(user.seen.pressed, "Cancel");
    EXPECT_FALSE(user.seen.text.empty());  // what the download reported
    // 1027 is the last error left by the cancelled download. The second download's 0 shows that
    // the cancelled mark, still true, does not stop it.
    EXPECT_EQ(Global("e"), "1027");
    EXPECT_EQ(Global("c"), "true");
    EXPECT_EQ(ReadWholeFile(folder / "out\\file.bin"), "the old file");
    EXPECT_EQ(FilesIn("out"), std::vector<std::string>{"file.bin"});  // no partial file beside it
    // The cancel of the first download does not stop the next one at once.
    EXPECT_EQ(Global("n"), "0");
    // 3000 bytes were asked for and all 3000 arrived.
    EXPECT_EQ(ReadWholeFile(folder / "next.bin").size(), 3000u);
}

// Without Show, no status dialog is ever made, and the download finishes with 0.
TEST_F(StatusDialogCancel, ATransferReportsOnlyWhileTheDialogShows) {
    RunOk("HTTP.Download(H..'/large/3000', OUT, 0, 30, HP)\r\ne = Application.GetLastError()");
    EXPECT_EQ(Global("e"), "0");
    EXPECT_FALSE(session->statusDialog.Exists());
}

TEST_F(StatusDialogCancel, CancelStopsALargeCopy) {
    // 64 << 20 is 67,108,864 bytes, big enough for the press to land while the copy is still
    // running.
    WriteWholeFile(folder / "big.bin", std::string(64 << 20, 'c'));
    WriteWholeFile(folder / "copy\\big.bin", "the old copy");
    DialogPresser user("Copying", {"Cancel"});
    RunOk("StatusDlg.Show()\r\nFile.Copy(SRC, COPY, false, true)\r\n"
          "e = Application.GetLastError()\r\nStatusDlg.Hide()");
    user.Finish();
    EXPECT_EQ(Global("e"), "1027");
    // The existing copy keeps its old text, and no other file appears beside it.
    EXPECT_EQ(ReadWholeFile(folder / "copy\\big.bin"), "the old copy");
    EXPECT_EQ(FilesIn("copy"), std::vector<std::string>{"big.bin"});
}

}  // namespace
}  // namespace nb::test
