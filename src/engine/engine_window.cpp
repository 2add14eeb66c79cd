#include "engine/engine_window.h"

#include "engine/tray_ids.h"
#include "engine/update_controller.h"
#include "script/lua_engine.h"
#include "session/project_loader.h"
#include "session/restart.h"
#include "session/session.h"
#include "sys/file_system.h"
#include "ui/dialogs/status_dialog.h"

#include <shellapi.h>

namespace nb {

namespace {
const char kClassName[] = "NovabridgeMainWindow";
}  // namespace

int RunSessionAndCleanUp(Session& session, HWND mainWindow, const std::vector<std::string>& arguments) {
    int result = 0;
    {
        UpdateController controller(session, arguments);
        result = controller.Run(mainWindow);
    }
    session.fontManager.RemoveFonts();
    ScriptEngineOf(session).plugins.UnloadAll();
    CleanUpSessionFolder(session);
    RemoveUniqueUpdateFolder(session);
    if (session.processExitCode == 0) session.processExitCode = result;
    return result;
}

EngineWindow::EngineWindow(Session& session, std::vector<std::string> arguments)
    : session_(session), arguments_(std::move(arguments)) {}

EngineWindow::~EngineWindow() {
    if (session_.mainFrame == this) session_.mainFrame = nullptr;
}

namespace {

// The project's own icon when it names one that can be found (as given, or in
// the session folder); none when it names none or the file holds no icon.
unique_hicon LoadProjectIcon(const Session& session, HINSTANCE instance) {
    const WindowSettings& settings = session.clientData.windowSettings;
    if (settings.useCustomIcon == 0 || settings.iconFile.empty()) return unique_hicon();
    std::string path = session.sessionVariables.Expand(settings.iconFile);
    if (!PathExists(path)) {
        std::string folder = session.tempFolder;
        while (!folder.empty() && folder.back() == '\\') folder.pop_back();
        path = folder + "\\" + path;
    }
    if (!PathExists(path)) return unique_hicon();
    HICON icon = ::ExtractIconA(instance, path.c_str(), 0);
    // 1 means "not an icon file"; none at all is null.
    if (icon == reinterpret_cast<HICON>(1)) return unique_hicon();
    return unique_hicon(icon);
}

}  // namespace

bool EngineWindow::Create(bool disabled) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    customIcon_ = LoadProjectIcon(session_, instance);
    const HICON icon = customIcon_ ? customIcon_.get() : ::LoadIconA(instance, MAKEINTRESOURCEA(kEngineIconId));
    wc.hIcon = icon;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    ::RegisterClassA(&wc);
    // The frame only carries the title, the icon and the message loop: a
    // pop-up of no size, centred, so nothing of it is ever drawn on screen.
    const int left = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    const int top = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    const DWORD style = WS_POPUP | (disabled ? WS_DISABLED : WS_VISIBLE);
    const int trayMode = session_.clientData.windowSettings.trayMode;
    if ((trayMode == kTrayModeIconInTray || trayMode == kTrayModeNoTaskbarButton) && !hiddenOwner_)
        hiddenOwner_.reset(::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr));
    HWND window = ::CreateWindowExA(0, kClassName, "Setup Application", style, left, top, 0, 0, hiddenOwner_.get(),
                                    nullptr, instance, this);
    if (!window) return false;
    window_.reset(window);
    if (trayMode == kTrayModeIconInTray) AddTrayIcon(icon);
    session_.mainWindow = window;
    session_.mainFrame = this;
    restored_ = true;
    // The class keeps the icon of its first window; each window gets its own.
    ::SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    ::SetWindowTextA(window, session_.sessionVariables.Expand(session_.clientData.windowSettings.title).c_str());
    return true;
}

void EngineWindow::AddTrayIcon(HICON icon) {
    const std::string tooltip = session_.sessionVariables.Expand(session_.clientData.windowSettings.title);
    // At logon the shell's taskbar may not be there yet: the session runs
    // without the icon, and the icon comes once the taskbar announces itself.
    if (!tray_.Create(window_.get(), tooltip, kTrayMenuId, kTrayRestoreCommand))
        session_.startupErrors.push_back(
            {"The tray icon's window could not be created", static_cast<int>(::GetLastError())});
    else if (!tray_.Added())
        session_.startupErrors.push_back(
            {"The tray icon could not be added yet; it is added when the taskbar starts", 0});
    tray_.SetIcon(icon);
}

bool EngineWindow::InTrayMode() const { return session_.clientData.windowSettings.trayMode == kTrayModeIconInTray; }

HWND EngineWindow::TopWindow() const {
    HWND top = session_.mainWindow;
    return top && ::IsWindow(top) ? top : window_.get();
}

void EngineWindow::Restore() {
    if (window_) ::SendMessageA(window_.get(), WM_COMMAND, kTrayRestoreCommand, 0);
}

void EngineWindow::Minimize() {
    if (window_) ::SendMessageA(window_.get(), WM_COMMAND, kTrayMinimizeCommand, 0);
}

bool EngineWindow::OnCommand(unsigned command) {
    switch (command) {
        case kTrayRestoreCommand:
            if (!restored_) {
                tray_.ShowWindow(TopWindow());
                restored_ = true;
            }
            return true;
        case kTrayMinimizeCommand:
            if (restored_) {
                tray_.HideWindow(TopWindow());
                restored_ = false;
            }
            return true;
        case kTrayExitCommand:
            OnExit();
            return true;
        default:
            return false;
    }
}

void EngineWindow::OnInitMenu(HMENU menu) const {
    ::EnableMenuItem(menu, kTrayRestoreCommand, MF_BYCOMMAND | (restored_ ? MF_GRAYED : MF_ENABLED));
    ::EnableMenuItem(menu, kTrayMinimizeCommand, MF_BYCOMMAND | (restored_ ? MF_ENABLED : MF_GRAYED));
}

// Closing the canvas would only run the screen's "On Cancel", which progress
// screens leave empty: Exit ends the whole session instead, screens and
// scripts alike, as an exit request does.
void EngineWindow::OnExit() {
    session_.statusDialog.Destroy();
    session_.RequestExit();
    ::PostMessageA(window_.get(), WM_CLOSE, 0, 0);
}

void EngineWindow::OnStartSession() {
    sessionRunning_ = true;
    RunSessionAndCleanUp(session_, window_.get(), arguments_);
    sessionRunning_ = false;
    // The status dialog goes before its owner, which it may still hold disabled.
    session_.statusDialog.ReleaseOwner(window_.get());
    if (window_ && ::IsWindow(window_.get())) ::SendMessageA(window_.get(), WM_CLOSE, 0, 0);
}

LRESULT CALLBACK EngineWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<EngineWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case kStartSessionMessage:
            if (self) self->OnStartSession();
            return 0;
        case WM_CLOSE:
            // The session may still be running (a script waits, or the
            // controller is between steps): ask it to end; it closes us.
            if (self && (self->sessionRunning_ || self->session_.script.runDepth > 0)) {
                self->session_.RequestExit();
                return 0;
            }
            if (self) self->tray_.Remove();
            ::DestroyWindow(window);
            return 0;
        case WM_COMMAND:
            if (self && HIWORD(wParam) == 0 && self->OnCommand(LOWORD(wParam))) return 0;
            return ::DefWindowProcA(window, message, wParam, lParam);
        case WM_INITMENUPOPUP:
            if (self) self->OnInitMenu(reinterpret_cast<HMENU>(wParam));
            return 0;
        case WM_SIZE:
            if (self && wParam == SIZE_MINIMIZED && self->InTrayMode()) self->OnCommand(kTrayMinimizeCommand);
            return ::DefWindowProcA(window, message, wParam, lParam);
        case WM_SYSCOMMAND:
            if (self && (wParam & 0xFFF0) == SC_MINIMIZE && self->InTrayMode()) {
                self->tray_.HideWindow(window);
                self->restored_ = false;
                return 0;
            }
            if (self && (wParam & 0xFFF0) == SC_RESTORE && self->session_.mainWindow &&
                ::IsWindow(self->session_.mainWindow))
                ::SetFocus(self->session_.mainWindow);
            return ::DefWindowProcA(window, message, wParam, lParam);
        case WM_ACTIVATEAPP:
            if (wParam && ::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
            return ::DefWindowProcA(window, message, wParam, lParam);
        case WM_QUERYENDSESSION:
            // Logoff or shutdown: scripts stop at their next line, and the
            // frame closes once the session handler has returned.
            if (self) {
                self->session_.RequestExit();
                if (!self->sessionRunning_) ::PostMessageA(window, WM_CLOSE, 0, 0);
            }
            return TRUE;
        case WM_DESTROY:
            if (self) {
                self->tray_.Remove();
                self->session_.mainWindow = nullptr;
                if (self->session_.mainFrame == self) self->session_.mainFrame = nullptr;
                self->window_.release();
            }
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace nb
