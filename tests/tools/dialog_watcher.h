#pragma once

// Runs a program and answers the dialog boxes it raises, so GUI tests can see
// every message box the engine shows without ever hanging on one, and without
// any test switch inside the product.

#include <string>
#include <vector>

struct ShownDialog {
    std::string caption;
    std::string text;                  // the message (CR/LF kept as shown)
    std::vector<std::string> buttons;  // visible buttons in z-order, '&' accelerators removed
    std::string pressed;               // empty when no button matched the press order
    bool icon = false;                 // a visible icon beside the text
};

struct WatchResult {
    bool started = false;
    bool timedOut = false;             // the deadline passed and the watcher killed the program
    unsigned long processId = 0;
    unsigned long exitCode = 0;
    std::vector<ShownDialog> dialogs;  // in the order they appeared, each once
    std::vector<std::string> screens;  // titles of the wizard screens walked, in order
    std::string error;                 // why the program could not be started
};

struct WatchOptions {
    std::string commandLine;           // complete, already quoted; the first token names the program
    std::string workingFolder;         // empty: the watcher's own current folder
    // Button texts to press, compared without '&' and ignoring ASCII case; the
    // first text that names a visible button wins. Empty means "OK", then
    // "Cancel", then the first button. A non-empty list replaces that default
    // entirely, so naming a button that does not exist leaves dialogs open.
    std::vector<std::string> pressOrder;
    unsigned timeoutMs = 20000;        // after this the program is terminated
    // Wizard screens are walked with Next when asked; each is photographed
    // into the folder when one is given.
    bool walkScreens = false;
    std::string screenshotFolder;
};

// Starts the program, answers each of its dialogs once, and returns when the
// program has exited or the deadline has passed. Only windows of the started
// process are read or pressed, and only that process is ever terminated.
WatchResult RunAndWatch(const WatchOptions& options);
