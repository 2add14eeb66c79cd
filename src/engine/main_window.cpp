/*
 * Creates the engine's main window and runs the whole update session from inside its message
 * handler. The window keeps a pointer to its object in its user data from creation on, so the
 * static procedure can route the start-session message and close requests to it.
 * RunSessionAndCleanUp runs the controller, then removes fonts, plugins, extracted files and the
 * temporary folder. It keeps any exit code the session already set.
 */
#include "engine/main_window.h"

#include "engine/update_controller.h"
#include "project/project_loader.h"
#include "project/setup_data.h"
#include "script/lua_engine.h"
#include "sys/file_system.h"

namespace nb {

namespace {
const char kClassName[] = "NovabridgeMainWindow";
}  // namespace

int RunSessionAndCleanUp(CGlobalSetupData& setup, HWND mainWindow, const std::vector<std::string>& arguments) {
    int result = 0;
    {
        // The controller has its own scope, so it is destroyed before the clean-up below starts.
        CUpdateController controller(setup, arguments);
        result = controller.Run(mainWindow);
    }
    setup.fontManager.RemoveFonts();
    setup.ScriptEngine().plugins.UnloadAll();
    DeleteExtractedResourceFiles(setup);
    if (!setup.tempFolder.empty()) DeleteFolderTree(setup.tempFolder);
    // A non-zero exit code set during the session wins over the controller's result. With 0 set
    // and a result of 5 the code becomes 5, while a code of 3 set earlier stays 3.
    if (setup.processExitCode == 0) setup.processExitCode = result;
    return result;
}

CMainWindow::CMainWindow(CGlobalSetupData& setup, std::vector<std::string> arguments)
    : setup_(setup), arguments_(std::move(arguments)) {}

bool CMainWindow::Create(bool disabled) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(115));
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    ::RegisterClassA(&wc);
    HWND window = ::CreateWindowExA(0, kClassName, "Novabridge", WS_OVERLAPPEDWINDOW | (disabled ? WS_DISABLED : 0),
                                    CW_USEDEFAULT, CW_USEDEFAULT, 480, 320, nullptr, nullptr, instance, this);
    if (!window) return false;
    window_.reset(window);
    setup_.mainWindow = window;
    return true;
}

void CMainWindow::OnStartSession() {
    RunSessionAndCleanUp(setup_, window_.get(), arguments_);
    // The session may already have destroyed the window. Closing it leads to WM_DESTROY, whose
    // quit message ends the message loop.
    if (window_ && ::IsWindow(window_.get())) ::SendMessageA(window_.get(), WM_CLOSE, 0, 0);
}

LRESULT CALLBACK CMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before this one find no user data, hence the null checks below.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CMainWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case kStartSessionMessage:
            if (self) self->OnStartSession();
            return 0;
        case WM_CLOSE:
            // The session may still be running a script (the user closed the
            // window while it waited): ask it to end; the session closes us.
            if (self && self->setup_.script.runDepth > 0) {
                self->setup_.RequestExit();
                return 0;
            }
            ::DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            if (self) {
                self->setup_.mainWindow = nullptr;
                // The window is already being destroyed, so the handle is released rather than
                // reset, which would destroy it a second time.
                self->window_.release();
            }
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace nb
