#pragma once
// Screens shown for real from a script on this thread while a driver on a
// second thread reads and works their windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "action_fixture.h"
#include "core/project/screen_list.h"
#include "core/screens/body_screen_types.h"
#include "core/screens/screen_base.h"
#include "screen_driver.h"
#include "sys/handle.h"

namespace nb::test {

inline CWIZLanguageFile EnglishTable(const std::string& title) {
    CWIZLanguageFile table;
    table.language.name = "English";
    table.language.primary = 9;
    table.language.isDefault = 1;
    table.messages.emplace_back("IDS_WINDOW_TITLE", title);
    return table;
}

// A screen whose window title is its name, so the driver can tell screens apart.
template <class Screen>
inline std::shared_ptr<Screen> MakeScreen(const std::string& name) {
    auto screen = std::make_shared<Screen>();
    screen->name = name;
    screen->messageTables.push_back(EnglishTable(name));
    return screen;
}

inline void SetEvent(CWIZScreenBase& screen, const std::string& name, const std::string& script) {
    if (CQBEvent* event = screen.FindEvent(name)) event->Script = script;
    else screen.events.emplace_back("", name, script);
}

class ScreenActions : public ActionFixture {
protected:
    ScreenActions() {
        owner_.reset(::CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
        session->mainWindow = owner_.get();
        session->ScriptEngine().SetGlobalBoolean("_SuppressErrorDialogs", true);
    }

    CScreenListData& AddList(const std::string& name) {
        session->clientData.screenLists.emplace_back();
        session->clientData.screenLists.back().name = name;
        return session->clientData.screenLists.back();
    }
    // Three static-text screens whose "On Preload" appends their names to `seen`.
    void AddThreeScreens() {
        CScreenListData& list = AddList("Main");
        for (const char* name : {"A", "B", "C"}) {
            auto screen = MakeScreen<CWIZScreenStaticText>(name);
            SetEvent(*screen, "On Preload", std::string("seen = (seen or '') .. '") + name + "'");
            list.screens.push_back(screen);
        }
        session->SetUpdateLanguage(9, 1);
    }
    // Runs the script while the driver body works the screens.
    void ShowWhile(const std::string& script, const std::function<void(ScreenDriver&)>& drive) {
        DriveScreens([&] { ASSERT_EQ(Run(script), 0); }, drive);
    }

    unique_hwnd owner_;
};

}  // namespace nb::test
