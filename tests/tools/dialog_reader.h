#pragma once

#include <windows.h>

#include <vector>

#include "dialog_watcher.h"

// What the watcher reads from one dialog: the record it reports and the
// button windows (same order as record.buttons) it may press.
struct DialogOnScreen {
    HWND window = nullptr;
    ShownDialog record;
    std::vector<HWND> buttonWindows;
};

// Visible top-level dialog windows (class "#32770") owned by the process.
std::vector<HWND> FindVisibleDialogs(DWORD processId);

DialogOnScreen ReadDialog(HWND dialog);

// Asks the dialog to act as if the button had been clicked. Posted, so a target
// that hangs cannot hang the watcher.
void PressButton(HWND dialog, HWND button);
