/*
 * Shows the modal list choice from a template built in memory. The template carries only a hidden
 * placeholder where the combo box goes. OnInit creates the real combo box there with the editable
 * and sorted styles the request asks for, then fills and preselects it. Only after that does it
 * run the shared layout steps, so they move the combo box too. DialogProc keeps the object pointer
 * in DWLP_USER and copies the combo box's text on OK before the dialog ends; Run returns that
 * text.
 */
#include "ui/dialogs/list_choice_dialog.h"

#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/dialog_template.h"

namespace nb {

namespace {

// The predefined combo box class atom, used only for the placeholder.
constexpr WORD kComboBoxClass = 0x0085;

std::vector<WORD> ListChoiceTemplate() {
    DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 256, 68,
                          "Question", 8, "MS Sans Serif");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 45, 13, 204, 10, ListChoiceDialog::kPromptId,
                      kDialogStaticClass, "");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 145, 47, 50, 14, IDOK,
                      kDialogButtonClass, "OK");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 199, 47, 50, 14, IDCANCEL,
                      kDialogButtonClass, "Cancel");
    dialog.AddControl(WS_CHILD | SS_ICON, 0, 7, 7, 21, 20, ListChoiceDialog::kIconId, kDialogStaticClass, "");
    // Only marks the place: the real combo box is made with the style the call asks for.
    dialog.AddControl(WS_CHILD | CBS_DROPDOWNLIST, 0, 45, 26, 204, 30, ListChoiceDialog::kPlaceholderId,
                      kComboBoxClass, "");
    return dialog.Words();
}

}  // namespace

DialogAnswer ListChoiceDialog::Run(HWND owner, std::string& text) {
    const std::vector<WORD> words = ListChoiceTemplate();
    const INT_PTR result =
        ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(words.data()), owner,
                                  DialogProc, reinterpret_cast<LPARAM>(this));
    if (result == IDOK) {
        text = text_;
        return DialogAnswer::Ok;
    }
    // IDCANCEL also covers closing the dialog. Any other result, such as -1 when the dialog could
    // not be created, counts as a failure.
    return result == IDCANCEL ? DialogAnswer::Cancelled : DialogAnswer::Failed;
}

void ListChoiceDialog::OnInit(HWND dialog) {
    ::SetWindowTextA(dialog, request_.title.c_str());
    ::SetDlgItemTextA(dialog, kPromptId, request_.prompt.c_str());
    HWND placeholder = ::GetDlgItem(dialog, kPlaceholderId);
    const RECT place = ChildRectIn(dialog, placeholder);
    ::ShowWindow(placeholder, SW_HIDE);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL |
                        (request_.editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST) |
                        (request_.sorted ? CBS_SORT : 0);
    // For a combo box the window height includes the dropped list, hence kDropDownHeight rather
    // than the placeholder's height. The new control then takes the dialog's font and moves to
    // just after the placeholder in sibling order, which Tab follows.
    HWND combo = ::CreateWindowExA(0, "COMBOBOX", "", style, place.left, place.top, place.right - place.left,
                                   kDropDownHeight, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)),
                                   ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(combo, WM_SETFONT, ::SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
    ::SetWindowPos(combo, placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // With CBS_SORT the box inserts each item in its sorted place, so the given order is lost.
    for (const std::string& item : request_.items)
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    if (!request_.defaultText.empty()) {
        // CB_FINDSTRING finds the first item that begins with the text, ignoring case.
        const LRESULT index =
            ::SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(request_.defaultText.c_str()));
        // When no item matches, nothing is selected and the default text is not put into the box,
        // even when it is editable.
        if (index != CB_ERR) ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    ApplyDialogIcon(dialog, kIconId, request_.iconType);
    FitPromptLines(dialog, kPromptId);
    CentreWindowOver(dialog, ::GetWindow(dialog, GW_OWNER));
    ::SetFocus(combo);
}

INT_PTR CALLBACK ListChoiceDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<ListChoiceDialog*>(lParam)->OnInit(dialog);
        return FALSE;  // the focus is set
    }
    auto* self = reinterpret_cast<ListChoiceDialog*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_COMMAND && self && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // For a drop-down list the window text is the selected item's text, or empty when none is
        // chosen.
        if (LOWORD(wParam) == IDOK) self->text_ = WindowText(::GetDlgItem(dialog, kComboId));
        ::EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace nb
