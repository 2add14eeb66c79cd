// A screen switch (Next, then the next screen fully painted) on screens with
// 32 controls of their own, against creating and showing a plain dialog with
// as many controls from an in-memory template, measured in the same run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "core/screens/body_screen_types.h"
#include "core/screens/control_types.h"
#include "script/lua_engine.h"
#include "session/session_screen_host.h"
#include "session/session.h"
#include "ui/dialogs/dialog_template.h"
#include "ui/screens/screen_controller.h"

namespace {

constexpr int kSwitches = 100;
// BusyScreen gives each screen this many controls, and PlainTemplate uses this many plus four.
constexpr int kControls = 32;

double Seconds(LARGE_INTEGER start, LARGE_INTEGER end) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // When no sample was recorded, 0 is returned instead of indexing an empty vector.
    return values.empty() ? 0 : values[values.size() / 2];
}

// RDW_UPDATENOW paints before returning and RDW_ALLCHILDREN includes every control, so a timed
// span that ends after this call includes the painting.
void Repaint(HWND window) { ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }

// 16 buttons, 8 texts and 8 progress bars in a grid, beside the footer buttons.
std::shared_ptr<nb::CWIZScreenStaticText> BusyScreen(const char* name) {
    auto screen = std::make_shared<nb::CWIZScreenStaticText>();
    screen->name = name;
    for (int i = 0; i < kControls; ++i) {
        std::shared_ptr<nb::CWIZCtrlBase> control;
        // Indices 0-15 become buttons with ids 121-136, 16-23 texts with ids 231-238, and 24-31
        // progress bars with ids 904-911.
        if (i < 16) {
            control = std::make_shared<nb::CWIZCtrlButton>();
            control->id = 121 + i;
        } else if (i < 24) {
            control = std::make_shared<nb::CWIZCtrlStaticText>();
            control->id = 215 + i;
        } else {
            control = std::make_shared<nb::CWIZCtrlProgressBar>();
            control->id = 880 + i;
        }
        // The controls form four columns of 110 by 22 pixels on a 120 by 28 pitch: i = 5 lands in
        // column 1, row 1, at {130, 98, 240, 120}.
        const int column = i % 4, row = i / 4;
        control->tabOrder = 10 + i;
        control->rect = nb::ControlRect{10 + column * 120, 70 + row * 28, 120 + column * 120, 92 + row * 28};
        screen->controls.push_back(control);
    }
    return screen;
}

// Returning nonzero only for WM_INITDIALOG lets the system set the default focus; every other
// message falls to default dialog handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The same number of controls (and the footer's four) as a dialog template.
nb::DialogTemplate PlainTemplate() {
    nb::DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 0, 332, 240, "Setup", 8,
                              "MS Shell Dlg");
    for (int i = 0; i < kControls + 4; ++i) {
        // The controls form nine rows of four: control 35 sits in column 3, row 8, at x = 247, y =
        // 184 in dialog units.
        const short column = static_cast<short>(i % 4), row = static_cast<short>(i / 4);
        // The first 20 controls are push buttons, which covers 16 matching the screen's buttons
        // plus the footer's four; the other 16 are left-aligned statics.
        const bool button = i < 20;
        dialog.AddControl(WS_CHILD | WS_VISIBLE | (button ? WS_TABSTOP | BS_PUSHBUTTON : SS_LEFT), 0,
                          static_cast<short>(7 + column * 80), static_cast<short>(40 + row * 18), 74, 14,
                          static_cast<WORD>(1000 + i), button ? nb::kDialogButtonClass : nb::kDialogStaticClass,
                          button ? "Button" : "Your text goes here.");
    }
    return dialog;
}

double ShowPlainDialog(const nb::DialogTemplate& dialog, HWND owner) {
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    HWND window = ::CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(dialog.Words().data()),
                                               owner, PlainDialogProc, 0);
    ::ShowWindow(window, SW_SHOW);
    Repaint(window);
    ::QueryPerformanceCounter(&end);
    ::DestroyWindow(window);
    return Seconds(start, end);
}

// Switches and dialogs take turns, so both meet the same machine.
struct SwitchRun {
    // Measure sets this before starting the timer; the timer callback reaches this state only
    // through g_run.
    nb::ScreenController* controller = nullptr;
    HWND owner = nullptr;
    // The template is built once and reused for every dialog, so building it is not timed.
    nb::DialogTemplate dialog = PlainTemplate();
    std::vector<double> switches;
    std::vector<double> dialogs;
    // This counts the ticks handled so far, and its parity chooses between Next and Back.
    int done = 0;
};
// A timer callback set without a window gets no user pointer, so it reaches the run through this
// global, which points at a live SwitchRun only while Measure runs the controller.
SwitchRun* g_run = nullptr;

void CALLBACK SwitchOnTick(HWND, UINT, UINT_PTR timer, DWORD) {
    SwitchRun& run = *g_run;
    // After kSwitches + 2 = 102 ticks the timer stops and End(0) ends the controller's run.
    if (run.done == kSwitches + 2) {
        ::KillTimer(nullptr, timer);
        run.controller->End(0);
        return;
    }
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    // Even ticks call Next and odd ticks call Back, so the controller keeps moving between the two
    // busy screens.
    if (run.done % 2 == 0) run.controller->Next();
    else run.controller->Back();
    Repaint(run.controller->Canvas());
    ::QueryPerformanceCounter(&end);
    const double plain = ShowPlainDialog(run.dialog, run.owner);
    // Ticks 0 and 1 are dropped, which leaves kSwitches samples of each kind; Median then takes
    // index 50 of the 100.
    if (run.done >= 2) {  // the first two warm up
        run.switches.push_back(Seconds(start, end));
        run.dialogs.push_back(plain);
    }
    ++run.done;
}

// Median seconds of a screen switch and of a plain dialog.
std::pair<double, double> Measure(HWND owner) {
    nb::Session session(std::make_unique<nb::LuaScriptHost>());
    session.mainWindow = owner;
    nb::CScreenListData list;
    list.screens.push_back(BusyScreen("A"));
    list.screens.push_back(BusyScreen("B"));
    nb::SessionScreenHost host(session);
    nb::ScreenPlacement placement;
    nb::ScreenController controller(list, host, placement);
    SwitchRun run;
    run.controller = &controller;
    run.owner = owner;
    g_run = &run;
    ::SetTimer(nullptr, 0, 1, SwitchOnTick);
    controller.Run(owner, "");
    // This is cleared after Run returns, because run goes out of scope when this function ends.
    g_run = nullptr;
    return {Median(run.switches), Median(run.dialogs)};
}

}  // namespace

int main() {
    // A visible zero-size popup is the owner of both the screens and the plain dialogs.
    HWND owner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr,
                                   nullptr, nullptr);
    const auto [screens, baseline] = Measure(owner);
    ::DestroyWindow(owner);
    std::printf("screen switch, %d controls: %.2f ms; plain dialog from a template: %.2f ms; ratio %.2f (goal <= 1.5)\n",
                kControls, screens * 1000, baseline * 1000, baseline > 0 ? screens / baseline : 0);
    return 0;
}
