/*
 * Creates a fixed-size popup canvas over an owner window, shows the screens of one list in it one
 * ScreenView at a time, and runs its own message loop until the canvas closes, the owner goes, a
 * quit message arrives or the host asks to exit. Run creates the canvas, makes it the host's main
 * window, shows the start screen and loops. Next, Previous, Back and Jump all end in ShowScreen,
 * which retires the old view and its control windows into lists that DropRetired frees after each
 * handled message, so a script still running inside the old view keeps live objects. FilterMessage
 * turns keys into private messages posted to the canvas, and OnCanvasMessage handles them along
 * with painting, the script timer and control notifications.
 */
#include "ui/screens/screen_controller.h"

#include <algorithm>

#include "core/screens/screen_families.h"
#include "ui/application_icon.h"
#include "ui/screens/button_view.h"
#include "ui/screens/choice_button_view.h"
#include "ui/screens/screen_host.h"

namespace nb {

namespace {

constexpr char kCanvasClass[] = "NovabridgeScreenCanvas";
// Id of the single script timer; WM_TIMER with any other id is swallowed without effect.
constexpr UINT_PTR kScriptTimerId = 2;
// Client size in unscaled pixels when the start screen gives none; CreateCanvas scales it for the
// owner's DPI.
constexpr int kDefaultClientWidth = 497;
constexpr int kDefaultClientHeight = 362;
// The same style pair goes to AdjustWindowRectEx and CreateWindowExA, so the outer size computed
// from the client size matches the window that is made.
constexpr DWORD kCanvasStyle = WS_POPUPWINDOW | WS_CLIPSIBLINGS | WS_DLGFRAME;
constexpr DWORD kCanvasExStyle = WS_EX_STATICEDGE | WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;

// True when the class is registered now or was already; on any other failure Run shows a message
// box but still goes on to create the window.
bool RegisterCanvasClass() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ::DefWindowProcA;  // each canvas subclasses itself at creation
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadApplicationIcon();
    windowClass.lpszClassName = kCanvasClass;
    // A second list shown in the same process finds the class already there.
    return ::RegisterClassExA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Stops a visible canvas from painting while one screen's windows go and the
// next one's come, then paints it once. (A hidden window is left alone:
// turning drawing back on would show it.)
class RedrawPause {
public:
    // Only a visible window is remembered; with a null window_, Resume and the destructor do
    // nothing, so a hidden canvas never gets WM_SETREDRAW.
    explicit RedrawPause(HWND window) : window_(::IsWindowVisible(window) ? window : nullptr) {
        if (window_) ::SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
    }
    ~RedrawPause() { Resume(); }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

    // Clearing window_ makes a second call a no-op, so an early Resume in ShowScreen is not
    // repeated by the destructor; the IsWindow test covers a canvas destroyed while drawing was
    // off.
    void Resume() {
        if (!window_ || !::IsWindow(window_)) return;
        ::SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        window_ = nullptr;
    }

private:
    HWND window_;
};

// The 16-byte buffer holds "Edit"; a longer class name is cut to 15 characters, which still cannot
// compare equal to "Edit", so only that class matches, in any letter case.
bool IsEditWindow(HWND window) {
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    return ::lstrcmpiA(className, "Edit") == 0;
}

}  // namespace

// host_ and placement_ are held as references: both must outlive the controller.
ScreenController::ScreenController(const CScreenListData& list, ScreenHost& host, ScreenPlacement& placement)
    : list_(list), host_(host), placement_(placement) {}

// Close destroys the canvas and the current view's windows; DropRetired then frees whatever the
// last handled message retired.
ScreenController::~ScreenController() {
    Close();
    DropRetired();
}

// Null for an index past the end and for an entry that is not a CWIZScreenBase.
CWIZScreenBase* ScreenController::ScreenAt(std::size_t index) const {
    return index < list_.screens.size() ? dynamic_cast<CWIZScreenBase*>(list_.screens[index].get()) : nullptr;
}

// The list size serves as the not-found value; callers test index >= size.
std::size_t ScreenController::IndexOf(const CWIZScreenBase* screen) const {
    for (std::size_t i = 0; i < list_.screens.size(); ++i)
        if (list_.screens[i].get() == screen) return i;
    return list_.screens.size();
}

// The first screen with exactly that name wins, so a later screen of the same name cannot be
// reached by name.
CWIZScreenBase* ScreenController::FindScreen(const std::string& name) const {
    for (std::size_t i = 0; i < list_.screens.size(); ++i)
        if (CWIZScreenBase* screen = ScreenAt(i); screen && screen->name == name) return screen;
    return nullptr;
}

// History from an earlier run is cleared; the start name is kept because ShowFirst, and Next and
// Previous with no current screen, start from it again.
int ScreenController::Run(HWND owner, const std::string& startName) {
    history_.clear();
    startName_ = startName;
    // An owner that is not a window refuses the run before any class or window is made.
    if (!::IsWindow(owner)) return kNavigationRefused;
    if (!RegisterCanvasClass()) ::MessageBoxA(owner, "Couldn't register class! (Already registered?)", "", MB_OK);
    // An empty or unknown name falls back to the first screen; here the start screen only sets the
    // canvas's first size.
    CWIZScreenBase* start = startName.empty() ? nullptr : FindScreen(startName);
    if (!start) start = ScreenAt(0);
    if (!CreateCanvas(owner, start)) {
        ::MessageBoxA(owner, "Failed to create canvas", "", MB_OK);
        return kNavigationNoCanvas;
    }
    // Close puts this window back as the main window.
    previousMainWindow_ = host_.MainWindow();
    host_.SetMainWindow(canvas_.get());
    // ShowFirst reports something else only for an empty list; closing then leaves canvas_ empty,
    // so RunLoop returns at once.
    if (ShowFirst() != kNavigationDone) Close();
    RunLoop(owner);
    Close();
    // Whatever the last end message set, or 0 when none came.
    return result_;
}

bool ScreenController::CreateCanvas(HWND owner, CWIZScreenBase* startScreen) {
    // Window ids start over for each canvas.
    windowIds_.Reset();
    const DpiScale scale = DpiScale::ForWindow(owner);
    // A width or height below 1 takes the default: a screen of width 0 and height 400 gets a 497
    // by 400 client area before scaling.
    int clientWidth = startScreen && startScreen->styleData.screenWidth >= 1 ? startScreen->styleData.screenWidth
                                                                             : kDefaultClientWidth;
    int clientHeight = startScreen && startScreen->styleData.screenHeight >= 1 ? startScreen->styleData.screenHeight
                                                                               : kDefaultClientHeight;
    // The scaled client rectangle is grown by AdjustWindowRectEx by the frame and caption of the
    // canvas styles, so width and height below are outer sizes.
    RECT frame{0, 0, scale(clientWidth), scale(clientHeight)};
    ::AdjustWindowRectEx(&frame, kCanvasStyle, FALSE, kCanvasExStyle);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Centred only once per placement; later canvases open where the last one was, because RunLoop
    // keeps copying the window position back into placement_.
    if (placement_.centreAtFirstShow) {
        placement_.centreAtFirstShow = false;
        // Clamped at 0 so a canvas larger than the screen keeps its top-left corner on screen.
        placement_.left = std::max(0, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2);
        placement_.top = std::max(0, (::GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    }
    const std::string title = host_.Expand("%ProductName% Setup");
    canvas_.reset(::CreateWindowExA(kCanvasExStyle, kCanvasClass, title.c_str(), kCanvasStyle, placement_.left,
                                    placement_.top, width, height, owner, nullptr, ::GetModuleHandleA(nullptr),
                                    nullptr));
    // The instance pointer is stored before the window procedure is swapped, so CanvasProc always
    // finds it; messages sent during CreateWindowExA went to DefWindowProcA.
    if (!canvas_) return false;
    ::SetWindowLongPtrA(canvas_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrA(canvas_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScreenController::CanvasProc));
    ShowOwnersIcons(owner);

    // A wizard has a fixed size: no sizing items in the system menu.
    HMENU menu = ::GetSystemMenu(canvas_.get(), FALSE);
    for (UINT item : {SC_SIZE, SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE}) ::DeleteMenu(menu, item, MF_BYCOMMAND);
    if (host_.GlobalFlag("_DisableCloseButton")) {
        ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        // The separator and Close go; the caption's close box goes with them.
        ::DeleteMenu(menu, 1, MF_BYPOSITION);
        ::DeleteMenu(menu, 1, MF_BYPOSITION);
    }
    return true;
}

// The canvas is the application's window while it shows: the task bar and
// the task switcher show the icons the main window carries (a project's own
// icon among them); the class's icon stays for an owner that has none.
void ScreenController::ShowOwnersIcons(HWND owner) {
    // A zero reply, meaning the owner has no icon of that size, leaves the class icon in place.
    for (WPARAM size : {ICON_BIG, ICON_SMALL}) {
        const LRESULT icon = ::SendMessageA(owner, WM_GETICON, size, 0);
        if (icon) ::SendMessageA(canvas_.get(), WM_SETICON, size, icon);
    }
}

// Does nothing once the canvas is gone, so later calls from Run or the destructor after an end
// message are harmless repeats.
void ScreenController::Close() {
    if (!canvas_) return;
    // The view hands its control windows over to pendingDestroy_ instead of destroying them
    // itself.
    if (current_) current_->ReleaseControls(pendingDestroy_);
    // Stopped while canvas_ still holds the window, since StopTimer kills the timer only through
    // canvas_.
    StopTimer();
    host_.CanvasClosing(canvas_.get());
    // Windows that come later need a live owner: the main window takes its
    // place back before the canvas goes.
    if (host_.MainWindow() == canvas_.get()) host_.SetMainWindow(previousMainWindow_);
    ::ShowWindow(canvas_.get(), SW_HIDE);
    // The control windows first: once the canvas is gone their handles could
    // already name other windows.
    pendingDestroy_.clear();
    // current_ is not reset here: the view stays until the controller goes, and ShowScreen refuses
    // while canvas_ is empty.
    canvas_.reset();
}

// Posted rather than done at once: FilterMessage closes the canvas when RunLoop takes the message,
// after the script that called End has returned.
void ScreenController::End(int resultCode) {
    if (canvas_) ::PostMessageA(canvas_.get(), kEndScreensMessage, static_cast<WPARAM>(resultCode), 0);
}

// Windows go first, then the views that owned them.
void ScreenController::DropRetired() {
    pendingDestroy_.clear();
    retired_.clear();
}

// Polls with PeekMessage and sleeps 10 ms when the queue is empty, so ExitRequested and the owner
// are checked again even when no message arrives.
void ScreenController::RunLoop(HWND owner) {
    while (canvas_ && ::IsWindow(canvas_.get()) && ::IsWindow(owner) && !host_.ExitRequested()) {
        MSG message;
        while (!host_.ExitRequested() && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The quit belongs to the loop outside the screens.
                ::PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            // FilterMessage gets first refusal, then IsDialogMessage on the owner; only messages
            // neither takes are translated and dispatched.
            if (!FilterMessage(message, owner)) {
                if (!::IsDialogMessageA(owner, &message)) {
                    ::TranslateMessage(&message);
                    ::DispatchMessageA(&message);
                }
            }
            // Views retired while this message was handled are freed here, once the handler has
            // returned and nothing on the stack still runs inside them.
            DropRetired();
            // An end message closed the canvas; messages still queued are not taken by this loop.
            if (!canvas_) return;
        }
        ::Sleep(10);
        // The position is saved after each idle pass so the next canvas of this placement opens
        // there.
        if (canvas_) {
            RECT rect;
            ::GetWindowRect(canvas_.get(), &rect);
            placement_.left = rect.left;
            placement_.top = rect.top;
        }
    }
}

bool ScreenController::FilterMessage(const MSG& message, HWND owner) {
    HWND canvas = canvas_.get();
    switch (message.message) {
    // A double click on the owner's frame is swallowed; double clicks on other windows pass.
    case WM_NCLBUTTONDBLCLK:
        return message.hwnd == owner;
    case WM_KEYDOWN:
        // The canvas is told and the key is not taken, so the focused control still receives Enter
        // after the default button's click is queued.
        if (message.wParam == VK_RETURN) {
            // Enter in a field of several lines starts a new line there.
            if ((::GetWindowLongA(message.hwnd, GWL_STYLE) & ES_MULTILINE) && IsEditWindow(message.hwnd)) return false;
            ::PostMessageA(canvas, kEnterKeyMessage, 0, 0);
            return false;
        }
        // The high bit of GetKeyState means Ctrl is down; the key is swallowed and the canvas
        // selects all text of a focused edit.
        if (message.wParam == 'A' && (::GetKeyState(VK_CONTROL) & 0x8000)) {
            ::PostMessageA(canvas, kSelectAllMessage, 0, 0);
            return true;
        }
        if (message.wParam == VK_ESCAPE) {
            ::PostMessageA(canvas, kEscapeKeyMessage, 0, 0);
            return true;
        }
        // Arrows are taken only on the current screen's radio buttons; other controls get them as
        // usual.
        if ((message.wParam == VK_LEFT || message.wParam == VK_UP || message.wParam == VK_RIGHT ||
             message.wParam == VK_DOWN) &&
            current_ && dynamic_cast<RadioButtonView*>(current_->FindViewByWindow(message.hwnd))) {
            current_->Arrow(message.wParam, message.hwnd);
            return true;
        }
        // Tab and Shift+Tab are handled by the screen only for windows inside the canvas.
        if (message.wParam == VK_TAB && current_ && ::IsChild(canvas, message.hwnd)) {
            current_->Tab((::GetKeyState(VK_SHIFT) & 0x8000) != 0, message.hwnd);
            return true;
        }
        return false;
    // Alt+key is offered to each control in turn; the first to take the mnemonic ends the search
    // and the key is swallowed.
    case WM_SYSKEYDOWN:
        if (!current_) return false;
        for (const auto& view : current_->Controls()) {
            if (view->OnMnemonic(static_cast<char>(message.wParam))) return true;
            if (!current_) return true;
        }
        return false;
    // Only the canvas's own end message counts: a wParam of 0 or more becomes the result, so
    // End(2) returns 2 from Run, while End(-1) closes with the result unchanged.
    case kEndScreensMessage:
        if (message.hwnd != canvas) return false;
        if (static_cast<int>(message.wParam) >= 0) result_ = static_cast<int>(message.wParam);
        Close();
        return true;
    default:
        return false;
    }
}

// The old view gives up its windows and is retired, not freed, before the new view is built, since
// this may run from inside the old view's script.
int ScreenController::ShowScreen(CWIZScreenBase* screen, bool pushHistory) {
    if (!screen) return kNavigationRefused;
    // Showing the current screen again does nothing and records no history.
    if (current_ && &current_->Record() == screen) return kNavigationDone;
    if (host_.ExitRequested() || !canvas_) return kNavigationRefused;
    // History keeps names, so Back finds the screen again by name.
    if (current_ && pushHistory) history_.push_back(current_->Record().name);
    // Painting stays off until the new controls exist and are shown; leaving the function resumes
    // it if that has not happened yet.
    RedrawPause pause(canvas_.get());
    if (current_) {
        current_->ReleaseControls(pendingDestroy_);
        retired_.push_back(std::move(current_));
    }
    StopTimer();
    host_.Log("Display screen: " + screen->name);

    // Pictures are loaded once per screen record and reused whenever the screen is shown again.
    std::unique_ptr<ScreenImages>& images = images_[screen];
    if (!images) {
        images = std::make_unique<ScreenImages>();
        images->Load(*screen, host_);
    }
    HWND canvas = canvas_.get();
    current_ = std::make_unique<ScreenView>(*screen, host_, *images, DpiScale::ForWindow(canvas));
    ScreenView* view = current_.get();
    view->Layout(canvas);
    view->CreateControls();

    const DpiScale scale = view->Scale();
    const CStyleData& style = screen->styleData;
    // A width or height of 0 keeps that dimension; otherwise the frame grows by the gap between
    // wanted and actual client size, e.g. a 497-wide client asked to be 600 grows the window by
    // 103.
    if (style.screenWidth != 0 || style.screenHeight != 0) {
        RECT client, window;
        ::GetClientRect(canvas, &client);
        ::GetWindowRect(canvas, &window);
        const int growX = style.screenWidth != 0 ? scale(style.screenWidth) - client.right : 0;
        const int growY = style.screenHeight != 0 ? scale(style.screenHeight) - client.bottom : 0;
        if (growX != 0 || growY != 0)
            ::SetWindowPos(canvas, nullptr, 0, 0, window.right - window.left + growX, window.bottom - window.top + growY,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::SetWindowTextA(canvas, view->Text("IDS_WINDOW_TITLE").c_str());

    if (view->HasEvent("On Preload")) {
        // The script may show windows of its own over a canvas that paints.
        pause.Resume();
        view->preloading = true;
        view->RunEvent("On Preload");
        // A script that navigated has shown another screen already.
        if (current_.get() != view) return kNavigationDone;
        view->preloading = false;
    }
    // The preload script may have closed the canvas.
    if (!canvas_) return kNavigationRefused;
    HWND owner = ::GetWindow(canvas, GW_OWNER);
    // Shown only when not yet visible and the owner is not minimised, so a minimised setup stays
    // minimised.
    if (!::IsWindowVisible(canvas) && !::IsIconic(owner)) ::ShowWindow(canvas, SW_SHOW);
    for (const auto& control : view->Controls()) control->ApplyVisibility();
    pause.Resume();

    // With no live focus control the first tab stop is used and remembered for later focus
    // returns.
    HWND focus = view->FocusControl();
    if (!focus || !::IsWindow(focus)) {
        focus = ::GetNextDlgTabItem(canvas, nullptr, FALSE);
        view->SetFocusControl(focus);
    }
    if (focus && !::IsIconic(owner)) ::SetFocus(focus);
    view->UpdateDefaultButton();
    ::InvalidateRect(canvas, nullptr, FALSE);
    // A canvas that cannot paint (hidden or minimised) would never start a
    // progress screen's work: start it now.
    if (view->workPending && (!::IsWindowVisible(canvas) || ::IsIconic(canvas))) StartProgressWork();
    return kNavigationDone;
}

// The last screen returns ListEnd without leaving it; a current screen not found in the list
// refuses.
int ScreenController::Next() {
    if (list_.screens.empty()) return kNavigationListEnd;
    if (!current_) return ShowFirst();
    const std::size_t index = IndexOf(&current_->Record());
    if (index >= list_.screens.size()) return kNavigationRefused;
    if (index + 1 == list_.screens.size()) return kNavigationListEnd;
    return ShowScreen(ScreenAt(index + 1), true);
}

// On the first screen nothing moves and Done is returned.
int ScreenController::Previous() {
    if (list_.screens.empty()) return kNavigationRefused;
    if (!current_) return ShowFirst();
    const std::size_t index = IndexOf(&current_->Record());
    if (index >= list_.screens.size()) return kNavigationRefused;
    if (index == 0) return kNavigationDone;
    return ShowScreen(ScreenAt(index - 1), true);
}

// The name is popped and shown without being pushed again, so repeated Back walks down the
// history; an empty history returns Done and shows nothing.
int ScreenController::Back() {
    if (history_.empty()) return kNavigationDone;
    const std::string name = history_.back();
    history_.pop_back();
    return Jump(name, false);
}

int ScreenController::Jump(const std::string& name, bool pushHistory) {
    CWIZScreenBase* screen = FindScreen(name);
    if (!screen) return kNavigationRefused;
    return ShowScreen(screen, pushHistory);
}

// Returns ListEnd only for an empty list; otherwise Done, whatever ShowScreen reported.
int ScreenController::ShowFirst() {
    if (list_.screens.empty()) return kNavigationListEnd;
    CWIZScreenBase* start = startName_.empty() ? nullptr : FindScreen(startName_);
    ShowScreen(start ? start : ScreenAt(0), true);
    return kNavigationDone;
}

// Setting the same id on the same window again replaces the running timer's interval.
void ScreenController::StartTimer(UINT milliseconds) {
    if (!canvas_) return;
    ::SetTimer(canvas_.get(), kScriptTimerId, milliseconds, nullptr);
    timerRunning_ = true;
}

void ScreenController::StopTimer() {
    if (canvas_ && timerRunning_) ::KillTimer(canvas_.get(), kScriptTimerId);
    timerRunning_ = false;
}

// Runs once per view: workPending is cleared before posting, and nothing starts while a preload
// script runs. Only a progress screen whose whileInstallingMode is 0 posts the start message; any
// other screen just has its flag cleared.
void ScreenController::StartProgressWork() {
    if (!current_ || !current_->workPending || current_->preloading) return;
    current_->workPending = false;
    const auto* progress = dynamic_cast<const CWIZProgressScreenBase*>(&current_->Record());
    if (progress && progress->whileInstallingMode == 0) ::PostMessageA(canvas_.get(), kProgressStartMessage, 0, 0);
}

// Reached through a posted message, so On Start runs from the message loop and not inside
// painting.
void ScreenController::RunProgressWork() {
    if (!current_) return;
    current_->RunEvent("On Start");
    // "On Start" may have moved on: "On Finish" is the current screen's.
    if (current_ && !host_.ExitRequested()) current_->RunEvent("On Finish");
}

void ScreenController::PaintCanvas(HWND window) {
    PaintDc paint(window);
    HDC dc = paint.get();
    RECT client;
    ::GetClientRect(window, &client);
    // Everything is drawn off screen first and copied in one go: no flicker.
    const SIZE size{std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom)};
    // The back buffer is remade only when the client size changes.
    if (!backBuffer_ || size.cx != backBufferSize_.cx || size.cy != backBufferSize_.cy) {
        backBuffer_.reset(::CreateCompatibleBitmap(dc, size.cx, size.cy));
        backBufferSize_ = size;
    }
    {
        // The memory DC and its selected bitmap are released at the end of this block, before
        // StartProgressWork can run scripts.
        unique_hdc memory(::CreateCompatibleDC(dc));
        SelectedObject buffer(memory.get(), backBuffer_.get());
        if (current_) {
            current_->Paint(memory.get());
        } else {
            ::FillRect(memory.get(), &client, ::GetSysColorBrush(COLOR_3DFACE));
        }
        ::BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
    }
    // Called after every paint, so a progress screen starts its work once it has been drawn.
    StartProgressWork();
}

LRESULT CALLBACK ScreenController::CanvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ScreenController*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return ::DefWindowProcA(window, message, wParam, lParam);
    return self->OnCanvasMessage(window, message, wParam, lParam);
}

LRESULT ScreenController::OnCanvasMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // No erase: each paint covers the whole client from the back buffer.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        PaintCanvas(window);
        return 0;
    // After the view paints into the given DC, the message still goes on to DefWindowProcA.
    case WM_PRINTCLIENT:
        if (current_) current_->Paint(reinterpret_cast<HDC>(wParam));
        break;
    case WM_SETFOCUS:
        if (current_ && current_->FocusControl() && ::IsWindow(current_->FocusControl()))
            ::SetFocus(current_->FocusControl());
        return 0;
    // The close box and Escape both run the screen's On Cancel script; the canvas itself closes
    // only through End.
    case WM_CLOSE:
    case kEscapeKeyMessage:
        if (current_) current_->RunEvent("On Cancel");
        return 0;
    case kEnterKeyMessage:
        if (current_) {
            // Enter clicks the view's default button, if it has one.
            if (auto* button = static_cast<ButtonView*>(current_->DefaultButton())) button->Click();
        }
        return 0;
    case kSelectAllMessage: {
        HWND focus = ::GetFocus();
        if (focus && IsEditWindow(focus)) {
            ::SendMessageA(focus, EM_SETSEL, 0, -1);
            ::SendMessageA(focus, EM_SCROLLCARET, 0, 0);
        }
        return 0;
    }
    case kProgressStartMessage:
        RunProgressWork();
        return 0;
    case kControlMessageMessage: {
        // The unique_ptr takes ownership of the posted message and deletes it after handling, also
        // when no view is current.
        std::unique_ptr<ControlMessage> controlMessage(reinterpret_cast<ControlMessage*>(wParam));
        if (controlMessage && current_) current_->OnControlMessage(*controlMessage);
        return 0;
    }
    // The script timer reaches the view as a tick message with control id 0, handled like control
    // messages.
    case WM_TIMER:
        if (wParam == kScriptTimerId && current_) {
            ControlMessage tick;
            tick.controlId = 0;
            tick.messageId = kCtrlMsgTimerTick;
            current_->OnControlMessage(tick);
        }
        return 0;
    case WM_COMMAND:
        // Only notifications carrying a control window in lParam are routed, by window, to their
        // view with the notification code.
        if (current_ && lParam) {
            if (ControlView* view = current_->FindViewByWindow(reinterpret_cast<HWND>(lParam)))
                view->OnCommand(HIWORD(wParam));
        }
        return 0;
    // A view that gives no brush leaves the colours to DefWindowProcA.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (current_) {
            if (ControlView* view = current_->FindViewByWindow(reinterpret_cast<HWND>(lParam)))
                if (HBRUSH brush = view->ControlColours(reinterpret_cast<HDC>(wParam)))
                    return reinterpret_cast<LRESULT>(brush);
        }
        break;
    // An owner-drawn control found among the view's controls draws itself and TRUE is returned;
    // others go to the default procedure.
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (current_ && item) {
            if (ControlView* view = current_->FindViewByWindow(item->hwndItem)) {
                view->DrawItem(*item);
                return TRUE;
            }
        }
        break;
    }
    case WM_DESTROY:
        // The timer is killed through the window being destroyed, since canvas_ may no longer hold
        // it.
        if (timerRunning_) ::KillTimer(window, kScriptTimerId);
        timerRunning_ = false;
        break;
    default:
        break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace nb
