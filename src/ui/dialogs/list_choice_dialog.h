#pragma once
// The modal list choice: a prompt beside an optional icon and a combo box of
// items, editable or not, sorted or in the given order.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/dialogs/input_box.h"

namespace nb {

struct ListChoiceRequest {
    std::string title;
    std::string prompt;
    std::vector<std::string> items;
    std::string defaultText;  // selects the first item that begins with it, ignoring case
    bool sorted = false;
    bool editable = false;
    int iconType = 0;  // normalised
};

class ListChoiceDialog {
public:
    static constexpr int kPromptId = 1397;
    static constexpr int kIconId = 1017;
    static constexpr int kPlaceholderId = 1326;
    static constexpr int kComboId = 1327;
    static constexpr int kDropDownHeight = 250;

    explicit ListChoiceDialog(ListChoiceRequest request) : request_(std::move(request)) {}

    // Runs modal to `owner`; `text` receives the combo box's text on OK.
    DialogAnswer Run(HWND owner, std::string& text);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit(HWND dialog);

    ListChoiceRequest request_;
    std::string text_;
};

}  // namespace nb
