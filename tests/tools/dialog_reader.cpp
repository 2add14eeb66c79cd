#include "dialog_reader.h"

#include <string>

#include "button_choice.h"

namespace {

// Message boxes give their message this control id.
constexpr int kMessageTextId = 0xFFFF;
// Long enough for a busy target, short enough that a hung one does not stall the polling.
constexpr UINT kReadTimeoutMs = 1000;

std::string ClassOf(HWND window) {
    char name[64] = {};
    const int length = GetClassNameA(window, name, static_cast<int>(sizeof name));
    return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool IsClass(HWND window, const char* expected) {
    return lstrcmpiA(ClassOf(window).c_str(), expected) == 0;
}

// Controls of another process only answer through WM_GETTEXT (GetWindowText
// would return nothing for them); the timeout protects against a hung target.
std::string ControlText(HWND control) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kReadTimeoutMs, &length)) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                             reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, kReadTimeoutMs,
                             &copied)) {
        return {};
    }
    text.resize(copied < text.size() ? static_cast<std::size_t>(copied) : text.size() - 1);
    return text;
}

std::string CaptionOf(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) return {};
    std::string caption(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, caption.data(), length + 1);
    caption.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return caption;
}

struct ProcessDialogs {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<ProcessDialogs*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window) && IsClass(window, "#32770")) {
        search->found.push_back(window);
    }
    return TRUE;
}

}  // namespace

std::vector<HWND> FindVisibleDialogs(DWORD processId) {
    ProcessDialogs search{processId, {}};
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DialogOnScreen ReadDialog(HWND dialog) {
    DialogOnScreen onScreen;
    onScreen.window = dialog;
    onScreen.record.caption = CaptionOf(dialog);

    std::string messageText;
    std::string firstStaticText;
    // Direct children only, top of the z-order first: the order the dialog laid them out.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsClass(child, "Button")) {
            // Hidden buttons are not offered to the user, so they are not offered to the test.
            if (!IsWindowVisible(child)) continue;
            onScreen.record.buttons.push_back(WithoutAccelerators(ControlText(child)));
            onScreen.buttonWindows.push_back(child);
        } else if (IsClass(child, "Static")) {
            if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                DWORD_PTR icon = 0;
                if (IsWindowVisible(child) &&
                    SendMessageTimeoutA(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kReadTimeoutMs, &icon) && icon)
                    onScreen.record.icon = true;
                continue;
            }
            // Templates store the id as a WORD or as -1 in a DWORD; both mean 0xFFFF.
            if (LOWORD(GetDlgCtrlID(child)) == kMessageTextId) {
                messageText = ControlText(child);
            } else if (firstStaticText.empty()) {
                firstStaticText = ControlText(child);
            }
        }
    }
    onScreen.record.text = !messageText.empty() ? messageText : firstStaticText;
    return onScreen;
}

void PressButton(HWND dialog, HWND button) {
    // WM_COMMAND/BN_CLICKED is what the dialog procedure receives from a real
    // click; unlike BM_CLICK it needs neither focus nor mouse capture.
    const WPARAM command = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(button)), BN_CLICKED);
    PostMessageA(dialog, WM_COMMAND, command, reinterpret_cast<LPARAM>(button));
}
