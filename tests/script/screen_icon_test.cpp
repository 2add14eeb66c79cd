// The screens' window stands for the application while it shows: the task
// bar and the task switcher show the application's icon for it.
#include <gtest/gtest.h>
#include <windows.h>

#include "screen_actions_fixture.h"
#include "ui/application_icon.h"

namespace nb::test {
namespace {

class ScreenIcon : public ScreenActions {
protected:
    ScreenIcon() {
        auto screen = MakeScreen<CWIZScreenStaticText>("Iconic");
        AddList("Iconic").screens.push_back(screen);
        session->SetUpdateLanguage(9, 1);
    }

    struct Seen {
        HICON classIcon = nullptr, big = nullptr, small = nullptr;
    };
    Seen ShowAndLook() {
        Seen seen;
        ShowWhile("Screen.Show('Iconic')", [&](ScreenDriver& driver) {
            ASSERT_TRUE(driver.WaitForTitle("Iconic"));
            HWND canvas = driver.Canvas();
            seen.classIcon = reinterpret_cast<HICON>(::GetClassLongPtrA(canvas, GCLP_HICON));
            seen.big = reinterpret_cast<HICON>(::SendMessageA(canvas, WM_GETICON, ICON_BIG, 0));
            seen.small = reinterpret_cast<HICON>(::SendMessageA(canvas, WM_GETICON, ICON_SMALL, 0));
            driver.Click(100);
        });
        return seen;
    }
};

TEST_F(ScreenIcon, TheCanvasCarriesTheApplicationsIcon) {
    const HICON application = LoadApplicationIcon();
    ASSERT_NE(application, nullptr) << "the test program carries the engine's icon resource";
    // A main window without icons of its own: the class's icon shows.
    const Seen plain = ShowAndLook();
    EXPECT_EQ(plain.classIcon, application);
    EXPECT_EQ(plain.big, nullptr);

    // A main window that shows a project's own icon: the canvas shows the same.
    const HICON big = ::LoadIcon(nullptr, IDI_QUESTION);
    const HICON small = ::LoadIcon(nullptr, IDI_ASTERISK);
    ::SendMessageA(owner_.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    ::SendMessageA(owner_.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    const Seen project = ShowAndLook();
    EXPECT_EQ(project.classIcon, application);
    EXPECT_EQ(project.big, big);
    EXPECT_EQ(project.small, small);
}

}  // namespace
}  // namespace nb::test
