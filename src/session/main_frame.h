#pragma once
// What the actions may ask of the engine's main window, which lives above
// them: whether it is hidden in the tray, and its tray commands. The engine's
// window hands itself to the session while it exists.
struct HWND__;
namespace nb {

class MainFrame {
public:
    virtual ~MainFrame() = default;
    virtual HWND__* Frame() const = 0;
    // False while the tray's Minimize keeps the application's window hidden.
    virtual bool Restored() const = 0;
    // The tray menu's commands, as if the user chose them.
    virtual void Restore() = 0;
    virtual void Minimize() = 0;
};

}  // namespace nb
