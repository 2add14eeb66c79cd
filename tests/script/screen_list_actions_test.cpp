// List boxes, combo boxes and scrolling texts on real screens: their Dlg
// actions, the messages that real clicks and keys send, and the HTML mode.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <string>

#include "core/screens/body_screen_types.h"
#include "core/screens/control_types.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/slot_screen_types.h"
#include "screen_actions_fixture.h"
#include "ui/screens/web_view.h"

namespace nb::test {
namespace {

// Copies a child's caption, looked up by control id, into a zeroed 256-byte buffer, so longer text
// is cut to 255 characters. If the id names no child, the buffer stays zeroed and the result is an
// empty string.
std::string ChildText(HWND canvas, int id) {
    char text[256] = {};
    ::GetWindowTextA(::GetDlgItem(canvas, id), text, sizeof text);
    return text;
}

// A mouse click at a point of a child window.
void ClickAt(const ScreenDriver& driver, HWND window, int x, int y) {
    // The press and the release are posted in that order at the same client point, so the window
    // handles a whole click through its queue.
    driver.Post(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    driver.Post(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The items come from the screen's text, "pear" and "apple", and the list sorts them to apple,
// pear. The script then adds and inserts more items, so the indexes below follow this order:
// AddItem puts cherry at 2 (apple, cherry, pear). Inserting zebra at 1 gives zebra, apple, cherry,
// pear. Inserting at 9 fails with -1.
TEST_F(ScreenActions, ListBoxItemsAndClicks) {
    CScreenListData& list = AddList("Lists");
    auto screen = MakeScreen<CWIZScreenListBox>("List");
    // The cast is valid only because FindControl returns the screen's list box for kListBoxId.
    auto* box = static_cast<CWIZCtrlListBox*>(screen->FindControl(CWIZScreenListBox::kListBoxId));
    box->listType = 1;
    box->sorted = 1;
    // The item text is split at each CRLF, one item per line.
    screen->messageTables[0].messages.emplace_back("IDS_CTRL_LISTBOX", "pear\r\napple");
    // DeleteItem(7) on four items and, later, GetItemProperties(0) both record 1702, so indexes
    // run from 1 to the count. A wrong id (100) and a list box asked through DlgButton each set
    // their own code.
    SetEvent(*screen, "On Preload",
             "a = DlgListBox.AddItem(1400, 'cherry')\r\n"
             "b = DlgListBox.InsertItem(1400, 1, 'zebra')\r\n"
             "c = DlgListBox.InsertItem(1400, 9, 'far')\r\n"
             "DlgListBox.SetItemProperties(1400, 3, {Selected = true, ItemData = 'c-data'})\r\n"
             "sel = DlgListBox.GetSelected(1400)[1]\r\n"
             "found = DlgListBox.FindItem(1400, 1, 'pear') .. DlgListBox.FindItem(1400, 5, 'pear')\r\n"
             "DlgListBox.DeleteItem(1400, 7)\r\ndeleteError = Application.GetLastError()\r\n"
             "wrongCount = DlgListBox.GetCount(100)\r\nwrongError = Application.GetLastError()\r\n"
             "asButton = DlgButton.GetProperties(1400)\r\nasButtonError = Application.GetLastError()\r\n");
    // Only control 1400 counts: each message 110 appends index, text, selected and checked, and
    // each 130 adds one to changes.
    SetEvent(*screen, "On Ctrl Message",
             "if e_CtrlID ~= 1400 then return end\r\n"
             "if e_MsgID == 110 then clicks = (clicks or '') .. e_Details.Index .. e_Details.Text .. "
             "tostring(e_Details.Selected) .. tostring(e_Details.Checked) .. ';' end\r\n"
             "if e_MsgID == 130 then changes = (changes or 0) + 1 end");
    SetEvent(*screen, "On Next",
             "apple = DlgListBox.GetItemProperties(1400, 2)\r\ncherry = DlgListBox.GetItemProperties(1400, 3)\r\n"
             "count = DlgListBox.GetCount(1400)\r\nselected = DlgListBox.GetSelectedCount(1400)\r\n"
             "DlgListBox.GetItemProperties(1400, 0)\r\nitemError = Application.GetLastError()\r\nScreen.End()");
    list.screens.push_back(screen);
    session->SetUpdateLanguage(9, 1);

    // The script runs Screen.Show while the lambda drives the shown window.
    ShowWhile("r = Screen.Show('Lists')", [&](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("List"));
        HWND listWindow = ::GetDlgItem(driver.Canvas(), 1400);
        // LB_GETITEMRECT counts from 0, so index 1 is the second row, which is apple after zebra
        // went in at the top.
        RECT item{};
        ::SendMessageA(listWindow, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
        // On the check box of the second item: selects and checks it.
        ClickAt(driver, listWindow, item.left + 3, (item.top + item.bottom) / 2);
        // The click's messages must be handled before control 100 is clicked. Otherwise On Next
        // could read the items before the check took effect.
        ASSERT_TRUE(driver.Settle());
        driver.Click(100);
    });
    EXPECT_EQ(Global("r"), "10");
    // Items from the text, sorted with the added ones; the insert goes where asked.
    EXPECT_EQ(Global("a") + Global("b") + Global("c"), "21-1");
    EXPECT_EQ(Global("sel"), "3");
    EXPECT_EQ(Global("found"), "4-1");
    EXPECT_EQ(Global("deleteError"), "1702");
    EXPECT_EQ(Global("wrongCount") + "/" + Global("wrongError"), "-1/1100");
    EXPECT_EQ(Global("asButton") + "/" + Global("asButtonError"), "/1153");
    // One click gives one 110 report, at script index 2, and one selection change.
    EXPECT_EQ(Global("clicks"), "2appletruetrue;");
    EXPECT_EQ(Global("changes"), "1");
    ASSERT_EQ(Run("t = apple.Text .. tostring(apple.Selected) .. tostring(apple.Checked) .. '|' .. "
                  "cherry.Text .. tostring(cherry.Selected) .. cherry.ItemData"),
              0);
    // Selecting apple took the selection from cherry, but cherry kept the item data set in On
    // Preload.
    EXPECT_EQ(Global("t"), "appletruetrue|cherryfalsec-data");
    // Worked: 4 items, 1 selected, and 1702 for index 0 give "411702".
    EXPECT_EQ(Global("count") + Global("selected") + Global("itemError"), "411702");
}

// Box 502 reads each item as text;;data, so GetItemData(502, 1) is FF0000. AddItem returns 3 and
// InsertItem(1) returns 1, giving Black, Red, Green, Blue. Removing index 3 drops Green and leaves
// 3 items. Box 503 is sorted to a, b.
TEST_F(ScreenActions, ComboBoxesKeepTheirItemsAndFollowTheSelection) {
    CScreenListData& list = AddList("Combos");
    auto screen = MakeScreen<CWIZScreenComboBoxes>("Combos");
    screen->shownSlots = {0, 1};
    static_cast<CWIZCtrlComboBox*>(screen->FindControl(502))->variable = "%Colour%";
    auto* second = static_cast<CWIZCtrlComboBox*>(screen->FindControl(503));
    second->variable = "%Second%";
    second->comboType = 0;
    second->sorted = 1;
    // Set before the screen shows, so box 503 opens on "a", index 1.
    session->sessionVariables.Set("%Second%", "a");
    auto& texts = screen->messageTables[0].messages;
    texts.emplace_back("IDS_CTRL_COMBOBOX_01_ITEMS", "Red;;FF0000\r\nGreen;;00FF00");
    texts.emplace_back("IDS_CTRL_COMBOBOX_02_ITEMS", "b\r\na");
    // The filled flag makes a second preload, after coming back, only read the item count. The
    // first preload changes the items.
    SetEvent(*screen, "On Preload",
             "if filled then back = DlgComboBox.GetProperties(502).ItemCount return end\r\nfilled = true\r\n"
             "data = DlgComboBox.GetItemData(502, 1)\r\nfirst = DlgComboBox.GetProperties(502)\r\n"
             "added = DlgComboBox.AddItem(502, 'Blue') .. DlgComboBox.InsertItem(502, 1, 'Black')\r\n"
             "DlgComboBox.InsertItem(502, 9, 'x')\r\ninsertError = Application.GetLastError()\r\n"
             "left = DlgComboBox.RemoveItem(502, 3)\r\n"
             "DlgComboBox.RemoveItem(502, 7)\r\nremoveError = Application.GetLastError()\r\n"
             "missing = DlgComboBox.GetItemText(502, 0) .. Application.GetLastError()\r\n"
             "setData = DlgComboBox.SetItemData(502, 1, 'k') .. DlgComboBox.GetItemData(502, 1)\r\n"
             "s = DlgComboBox.GetProperties(503)\r\n");
    // By the time the change is reported, the session variable already holds the new choice.
    SetEvent(*screen, "On Ctrl Message",
             "if e_CtrlID == 503 and e_MsgID == 130 then picked = e_Details.CurSel .. SessionVar.Expand('%Second%') end");
    list.screens.push_back(screen);
    list.screens.push_back(MakeScreen<CWIZScreenStaticText>("After"));
    session->SetUpdateLanguage(9, 1);

    ShowWhile("r = Screen.Show('Combos')", [&](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("Combos"));
        // The down arrow moves box 503 from a to b, giving picked "2b".
        driver.Post(::GetDlgItem(driver.Canvas(), 503), WM_KEYDOWN, VK_DOWN, 1);
        ASSERT_TRUE(driver.Settle());
        driver.Click(100);
        ASSERT_TRUE(driver.WaitForTitle("After"));
        driver.Click(101);
        ASSERT_TRUE(driver.WaitForTitle("Combos"));
        // The value passed here comes back as Screen.Show's result, checked as "5" below.
        driver.EndRun(5);
    });
    EXPECT_EQ(Global("r"), "5");
    EXPECT_EQ(Global("data"), "FF0000");
    ASSERT_EQ(Run("t = first.Text .. first.Selected .. first.ItemCount .. tostring(first.Sorted)"), 0);
    EXPECT_EQ(Global("t"), "Red12false");
    EXPECT_EQ(Global("added"), "31");
    EXPECT_EQ(Global("insertError"), "1701");
    EXPECT_EQ(Global("left"), "3");  // Black, Red, Blue
    EXPECT_EQ(Global("removeError"), "1702");
    // GetItemText(0) yields an empty text, so only the error code shows.
    EXPECT_EQ(Global("missing"), "1702");
    EXPECT_EQ(Global("setData"), "kk");
    // The second box shows its session variable's value, sorted in its list.
    ASSERT_EQ(Run("t = s.Text .. s.Selected .. s.ItemCount"), 0);
    EXPECT_EQ(Global("t"), "a12");
    EXPECT_EQ(Global("picked"), "2b");
    EXPECT_EQ(session->sessionVariables.Get("%Second%"), "b");
    // Red stays the choice of box 502 even though Black was inserted before it.
    EXPECT_EQ(session->sessionVariables.Get("%Colour%"), "Red");
    // The same control object keeps its three items across the trip to "After" and back.
    EXPECT_EQ(Global("back"), "3");  // the items survived the navigation
}

TEST_F(ScreenActions, ScrollingTextTakesLongTextsAndReportsScrolling) {
    CScreenListData& list = AddList("Texts");
    auto reading = MakeScreen<CWIZScreenScrollingText>("Reading");
    std::string body;
    // Sixty lines are written into the reading screen's body, numbered from 0.
    for (int i = 0; i < 60; ++i) body += "line " + std::to_string(i) + "\r\n";
    reading->messageTables[0].messages.emplace_back("IDS_CTRL_SCROLLTEXT_BODY", body);
    SetEvent(*reading, "On Ctrl Message",
             "if e_CtrlID == 400 and (e_MsgID == 155 or e_MsgID == 160) then "
             "scrolls = (scrolls or '') .. e_MsgID .. ';' end");
    list.screens.push_back(reading);
    auto progress = MakeScreen<CWIZScreenScrollingTextProgress>("Working");
    // Far more than an edit control takes by default (30,000 characters).
    SetEvent(*progress, "On Start",
             "for i = 1, 40 do DlgScrollingText.AppendLine(400, string.rep('word ', 200)) end\r\n"
             "DlgScrollingText.AppendLine(400, 'end', false, false)\r\n"
             "t = DlgScrollingText.GetProperties(400)\r\nlength = string.len(t.Text) .. t.Mode\r\n"
             "DlgScrollingText.SetProperties(400, {Mode = 2, Text = '<p>Hello &amp; welcome</p>'})\r\n"
             "h = DlgScrollingText.GetProperties(400)\r\nhtml = h.Mode .. h.Text\r\n");
    list.screens.push_back(progress);
    session->SetUpdateLanguage(9, 1);

    std::string shownHtml;
    ShowWhile("r = Screen.Show('Texts')", [&](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("Reading"));
        HWND text = ::GetDlgItem(driver.Canvas(), 400);
        driver.Post(text, WM_VSCROLL, SB_LINEDOWN, 0);
        driver.Post(text, WM_VSCROLL, SB_ENDSCROLL, 0);
        // Three scroll requests are posted, but only two reports, 155 then 160, are expected.
        driver.Post(text, WM_VSCROLL, SB_BOTTOM, 0);
        ASSERT_TRUE(driver.Settle());
        driver.Click(100);
        ASSERT_TRUE(driver.WaitForTitle("Working"));
        // The text the script's last change left in the control.
        const std::size_t html = driver.WaitForEvent([](const WindowEvent& event) {
            return event.kind == WindowEventKind::kText && event.id == 400 && event.text == "Hello & welcome";
        });
        // When no event matched, the control's current caption is read instead, so the check below
        // still sees what is shown.
        shownHtml = html == WindowRecord::npos ? ChildText(driver.Canvas(), 400) : driver.Record().Events(html)[0].text;
        driver.EndRun(6);
    });
    EXPECT_EQ(Global("r"), "6");
    EXPECT_EQ(Global("scrolls"), "155;160;");
    // Worked: each line is 200 × "word " (1000 characters) plus CRLF, so 1002. The last line,
    // "end", gets no CRLF: 40 × 1002 + 3 = 40083, followed by mode 1.
    EXPECT_EQ(Global("length"), std::to_string(40 * 1002 + 3) + "1");
    EXPECT_EQ(Global("html"), "2<p>Hello &amp; welcome</p>");
    // No web view here: the document's words are shown as plain text.
    EXPECT_EQ(shownHtml, "Hello & welcome");
}

// A web view of the tests: it loads every address at once and reports both
// events; a posted WM_APP plays a link the user followed.
struct FakeWebState {
    // Holds the HTML from the last WriteDocument call.
    std::string written;
    // Collects every address passed to Navigate, each followed by a semicolon.
    std::string navigations;
    WebViewEvents* events = nullptr;
};
// Shared by the fake views and the HTML test, which resets it at its start.
FakeWebState g_fakeWeb;

class FakeWebView : public WebView {
public:
    // The object pointer goes into GWLP_USERDATA before the window procedure is swapped, so Proc
    // can find its view. old_ keeps the STATIC procedure for every other message.
    FakeWebView(HWND canvas, int id, const RECT& rect, WebViewEvents& events) : events_(events) {
        window_.reset(::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, canvas,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr));
        ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        old_ = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FakeWebView::Proc)));
    }
    HWND Window() const override { return window_.get(); }
    // Both events fire at once, NavigationBegins then DocumentLoaded, before this returns.
    bool Navigate(const std::string& url) override {
        g_fakeWeb.navigations += url + ";";
        events_.NavigationBegins(url);
        events_.DocumentLoaded(url);
        return true;
    }
    bool WriteDocument(const std::string& html) override {
        g_fakeWeb.written = html;
        return true;
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<FakeWebView*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        // WM_APP acts as a link the user followed; every other message goes to the original
        // procedure.
        if (message == WM_APP && self) {
            self->Navigate("http://example.test/page");
            return 0;
        }
        return ::CallWindowProcA(self->old_, window, message, wParam, lParam);
    }

    WebViewEvents& events_;
    unique_hwnd window_;
    WNDPROC old_ = nullptr;
};

// Has the signature SetWebViewFactory takes, so a screen builds this fake in place of a real web
// view.
std::unique_ptr<WebView> MakeFakeWebView(HWND canvas, int id, const RECT& rect, WebViewEvents& events) {
    return std::make_unique<FakeWebView>(canvas, id, rect, events);
}

TEST_F(ScreenActions, HtmlScrollingTextWritesItsTextAndReportsNavigation) {
    g_fakeWeb = FakeWebState{};
    // The previous factory is kept and put back after the run, so later tests get the usual view.
    const WebViewFactory before = SetWebViewFactory(MakeFakeWebView);
    CScreenListData& list = AddList("Html");
    auto screen = MakeScreen<CWIZScreenScrollingText>("Html");
    // isHtml makes control 400 a web view, here the fake created with id 400.
    static_cast<CWIZCtrlScrollingText*>(screen->FindControl(400))->isHtml = 1;
    screen->messageTables[0].messages.emplace_back("IDS_CTRL_SCROLLTEXT_BODY", "<b>Hi</b>");
    SetEvent(*screen, "On Ctrl Message",
             "if e_MsgID == 140 or e_MsgID == 145 then web = (web or '') .. e_CtrlID .. ':' .. e_MsgID .. ':' .. "
             "e_Details.URL .. ';' end");
    list.screens.push_back(screen);
    session->SetUpdateLanguage(9, 1);

    ShowWhile("r = Screen.Show('Html')", [&](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("Html"));
        // The fake window carries id 400, so this post reaches FakeWebView::Proc.
        driver.Post(::GetDlgItem(driver.Canvas(), 400), WM_APP, 0, 0);
        // The link's two events arrive through the queue, after the click.
        ASSERT_TRUE(driver.Settle());
        driver.EndRun(7);
    });
    SetWebViewFactory(before);
    EXPECT_EQ(Global("r"), "7");
    // Text without an html element is wrapped, and written once the blank
    // page has loaded; that load of its own reports nothing.
    EXPECT_EQ(g_fakeWeb.written, "<html>\r\n<b>Hi</b>\r\n</html>");
    // The blank page is loaded first, and the document is written once it has loaded. The link's
    // address follows.
    EXPECT_EQ(g_fakeWeb.navigations, "about:blank;http://example.test/page;");
    // Only the followed link is reported, as 140 then 145. The blank page's load reports nothing.
    EXPECT_EQ(Global("web"), "400:140:http://example.test/page;400:145:http://example.test/page;");
}

}  // namespace
}  // namespace nb::test
