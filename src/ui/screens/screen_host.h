#pragma once
// What the screens need from the session that shows them. The screens sit
// below the session and the script host, so the session hands this down when
// it shows a screen list.
#include <string>

struct HWND__;

namespace nb {

class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // Runs an event script under its name ("<screen> > <event>") with the
    // preamble in front; an empty script runs nothing.
    virtual void RunEventScript(const std::string& preamble, const std::string& name, const std::string& script) = 0;
    // True once something asked the session to end; screens then show nothing more.
    virtual bool ExitRequested() const = 0;
    // The text with every session variable replaced.
    virtual std::string Expand(const std::string& text) const = 0;
    // A Notice line of the update log.
    virtual void Log(const std::string& line) = 0;
    // True when the script global holds true (flags such as _DisableCloseButton).
    virtual bool GlobalFlag(const char* name) const = 0;
    // Sets a script global to a boolean (check boxes mirror their state).
    virtual void SetGlobalFlag(const std::string& name, bool value) = 0;
    // Sets a session variable (controls mirror their values).
    virtual void SetSessionVariable(const std::string& name, const std::string& value) = 0;
    // The file of the project's image of that name and kind, or "" when the
    // project has none.
    virtual std::string ImageFile(const std::string& imageName, int kind) const = 0;
    // The application's main window; the canvas takes that place while it shows.
    virtual HWND__* MainWindow() const = 0;
    virtual void SetMainWindow(HWND__* window) = 0;
    // The canvas is about to close: windows it owns (the status dialog) let go.
    virtual void CanvasClosing(HWND__* canvas) = 0;
};

}  // namespace nb
