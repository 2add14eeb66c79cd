#pragma once
// The modal input box: a prompt beside an optional icon, one edit (plain,
// password or masked), OK and Cancel.
#include <windows.h>

#include <memory>
#include <string>

#include "ui/dialogs/masked_edit.h"

namespace nb {

enum class InputMode { Plain = 0, Password = 1, Masked = 2 };

struct InputBoxRequest {
    std::string title;
    std::string prompt;
    std::string defaultText;  // plain mode: the text; masked mode: the input data
    std::string mask;         // masked mode
    char promptSymbol = ' ';  // masked mode: marks unfilled places
    int iconType = 0;         // normalised
    InputMode mode = InputMode::Plain;
};

enum class DialogAnswer { Ok, Cancelled, Failed };

class InputBox {
public:
    static constexpr int kPromptId = 1397;
    static constexpr int kPlainEditId = 1001;
    static constexpr int kMaskedEditId = 1002;
    static constexpr int kPasswordEditId = 1003;
    static constexpr int kIconId = 1017;

    explicit InputBox(InputBoxRequest request) : request_(std::move(request)) {}

    // Runs modal to `owner`; `text` receives the entry on OK as shown and
    // `data` (masked mode) only the characters typed.
    DialogAnswer Run(HWND owner, std::string& text, std::string* data = nullptr);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit(HWND dialog);
    int VisibleEditId() const;

    InputBoxRequest request_;
    std::unique_ptr<MaskedInputDialog> masked_;
    std::string text_;
    std::string data_;
};

}  // namespace nb
