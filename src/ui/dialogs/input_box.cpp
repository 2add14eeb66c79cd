/*
 * Shows the modal input box from a template built in memory. The three edit controls share one
 * place and start hidden; OnInit shows only the one the mode asks for, fills it, and then lays the
 * dialog out. DialogProc keeps the InputBox pointer in DWLP_USER. On OK it copies the edit's text
 * and the masked data into members before the dialog ends, since the controls are gone once
 * DialogBoxIndirectParamA returns. Run then hands these to the caller.
 */
#include "ui/dialogs/input_box.h"

#include <vector>

#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/dialog_template.h"

namespace nb {

namespace {

std::vector<WORD> InputBoxTemplate() {
    DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 256, 68,
                          "Question", 8, "MS Sans Serif");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 45, 13, 204, 10, InputBox::kPromptId,
                      kDialogStaticClass, "Please");
    const DWORD edit = WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    dialog.AddControl(edit, 0, 45, 26, 204, 14, InputBox::kPlainEditId, kDialogEditClass, "");
    dialog.AddControl(edit, 0, 45, 26, 204, 14, InputBox::kMaskedEditId, kDialogEditClass, "");
    dialog.AddControl(edit | ES_PASSWORD, 0, 45, 26, 204, 14, InputBox::kPasswordEditId, kDialogEditClass, "");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 77, 47, 50, 14, IDOK,
                      kDialogButtonClass, "OK");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 130, 47, 50, 14, IDCANCEL,
                      kDialogButtonClass, "Cancel");
    // The icon control starts hidden; ApplyDialogIcon either shows it or takes away its space.
    dialog.AddControl(WS_CHILD | SS_ICON, 0, 7, 7, 21, 20, InputBox::kIconId, kDialogStaticClass, "");
    return dialog.Words();
}

}  // namespace

DialogAnswer InputBox::Run(HWND owner, std::string& text, std::string* data) {
    const std::vector<WORD> words = InputBoxTemplate();
    const INT_PTR result =
        ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(words.data()), owner,
                                  DialogProc, reinterpret_cast<LPARAM>(this));
    if (result == IDOK) {
        text = text_;
        if (data) *data = data_;
        return DialogAnswer::Ok;
    }
    // Closing from the system menu or with Escape arrives as IDCANCEL. Any other result, such as
    // -1 when the dialog could not be created, counts as a failure.
    return result == IDCANCEL ? DialogAnswer::Cancelled : DialogAnswer::Failed;
}

int InputBox::VisibleEditId() const {
    switch (request_.mode) {
        case InputMode::Password: return kPasswordEditId;
        case InputMode::Masked: return kMaskedEditId;
        default: return kPlainEditId;
    }
}

void InputBox::OnInit(HWND dialog) {
    ::SetWindowTextA(dialog, request_.title.c_str());
    ::SetDlgItemTextA(dialog, kPromptId, request_.prompt.c_str());
    HWND edit = ::GetDlgItem(dialog, VisibleEditId());
    // Password mode starts empty. In masked mode the default goes in below as input data, not as
    // displayed text.
    if (request_.mode == InputMode::Plain) ::SetWindowTextA(edit, request_.defaultText.c_str());
    if (request_.mode == InputMode::Masked) {
        // The subclass needs `masked_` to outlive the edit control. As a member it does, because
        // Run does not return before the dialog is destroyed.
        masked_ = std::make_unique<MaskedInputDialog>(request_.mask, request_.promptSymbol);
        masked_->SetData(request_.defaultText);
        AttachMaskedInput(edit, *masked_);
    }
    ::ShowWindow(edit, SW_SHOWNA);
    ApplyDialogIcon(dialog, kIconId, request_.iconType);
    FitPromptLines(dialog, kPromptId);
    // Centring comes after icon removal and prompt fitting, so it uses the final size.
    CentreWindowOver(dialog, ::GetWindow(dialog, GW_OWNER));
    ::SetFocus(edit);
    // A plain default is selected, so typing replaces it; a masked one keeps
    // the caret where the mask put it.
    if (request_.mode != InputMode::Masked) ::SendMessageA(edit, EM_SETSEL, 0, -1);
}

INT_PTR CALLBACK InputBox::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<InputBox*>(lParam)->OnInit(dialog);
        return FALSE;  // the focus is set
    }
    // This is null for messages that arrive before WM_INITDIALOG; the check below passes them on
    // to default handling.
    auto* self = reinterpret_cast<InputBox*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_COMMAND && self && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK) {
            self->text_ = WindowText(::GetDlgItem(dialog, self->VisibleEditId()));
            if (self->masked_) self->data_ = self->masked_->Data();
        }
        ::EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace nb
