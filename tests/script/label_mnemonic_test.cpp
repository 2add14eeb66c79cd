// The mnemonic of a label (a static text with "&") hands the focus to the
// control after it: an edit field then has its whole text selected with its
// end in view, a list box with nothing selected its first item selected.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "core/screens/control_factory.h"
#include "core/screens/control_types.h"
#include "core/screens/custom_screen_type.h"
#include "screen_actions_fixture.h"

namespace nb::test {
namespace {

class LabelMnemonics : public ScreenActions {};

// The focus and what it shows stay as they are until the user acts again,
// so waiting for them misses nothing however fast the screen thread runs.
template <class Condition>
bool WaitUntil(Condition condition, int timeoutMs = 30000) {
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (static_cast<int>(::GetTickCount() - start) > timeoutMs) return false;
        ::Sleep(10);
    }
    return true;
}

HWND FocusOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// Alt+key as the screen thread's loop meets it.
void PressAlt(HWND canvas, char key) { ::PostMessageA(canvas, WM_SYSKEYDOWN, static_cast<WPARAM>(key), 0x20000001); }

TEST_F(LabelMnemonics, FocusTheFollowingFieldReadyForInput) {
    const std::string name(120, 'n');
    CScreenListData& list = AddList("Labels");
    auto screen = MakeScreen<CWIZScreenCustom>("Labels");
    const struct {
        std::int32_t type, id;
        ControlRect rect;
        const char* stringId;
        const char* text;
    } placed[] = {
        {kControlButton, 121, {20, 20, 110, 45}, "IDS_CTRL_BUTTON_01", "Press"},
        {kControlStaticText, 211, {20, 60, 200, 75}, "IDS_CTRL_STATICTEXT_LABEL_01", "&Your name:"},
        {kControlEditField, 821, {20, 80, 170, 100}, "IDS_CTRL_EDIT_01", name.c_str()},
        {kControlStaticText, 212, {20, 115, 200, 130}, "IDS_CTRL_STATICTEXT_LABEL_02", "&Items:"},
        {kControlListBox, 1400, {20, 135, 200, 235}, "IDS_CTRL_LISTBOX_01", "one\r\ntwo\r\nthree"},
    };
    for (const auto& p : placed) {
        auto control = CreateControlOfType(p.type);
        control->id = p.id;
        screen->controls.push_back(control);
        CCustomCtrlInfo info;
        info.controlId = p.id;
        info.rect = p.rect;
        screen->customControls.push_back(info);
        screen->messageTables[0].messages.emplace_back(p.stringId, p.text);
    }
    SetEvent(*screen, "On Next",
             "local s = DlgListBox.GetSelected(1400)\r\nselected = s and table.concat(s, ',') or 'none'\r\n"
             "Screen.Next()");
    list.screens.push_back(screen);
    session->SetUpdateLanguage(9, 1);

    const DWORD uiThread = ::GetCurrentThreadId();
    ShowWhile("r = Screen.Show('Labels')", [&](ScreenDriver& driver) {
        ASSERT_TRUE(driver.WaitForTitle("Labels"));
        HWND canvas = driver.Canvas();
        HWND edit = ::GetDlgItem(canvas, 821);
        HWND listBox = ::GetDlgItem(canvas, 1400);
        ASSERT_TRUE(edit && listBox);
        ASSERT_NE(FocusOf(uiThread), edit);  // the screen starts on its first tab stop, Next

        PressAlt(canvas, 'Y');
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(uiThread) == edit; }));
        // Read on the screen thread, so after the mnemonic's handling is done.
        DWORD first = 1, last = 0;
        ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        EXPECT_EQ(first, 0u);
        EXPECT_EQ(last, name.size());
        // The text is longer than the field: its end is in view, its start is not.
        RECT client{};
        ::GetClientRect(edit, &client);
        const LRESULT end = ::SendMessageA(edit, EM_POSFROMCHAR, name.size() - 1, 0);
        const LRESULT start = ::SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
        EXPECT_LT(static_cast<short>(LOWORD(end)), client.right) << "the end of the text is out of view";
        EXPECT_LT(static_cast<short>(LOWORD(start)), 0) << "the field did not scroll";

        EXPECT_EQ(::SendMessageA(listBox, LB_GETCURSEL, 0, 0), LB_ERR);
        PressAlt(canvas, 'I');
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(uiThread) == listBox; }));
        EXPECT_EQ(::SendMessageA(listBox, LB_GETCURSEL, 0, 0), 0);
        driver.Click(100);
    });
    EXPECT_EQ(Global("r"), "10");
    EXPECT_EQ(Global("selected"), "1");  // the list's record knows it too
}

}  // namespace
}  // namespace nb::test
