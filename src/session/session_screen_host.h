/*
 * Adapts a Session to the ScreenHost interface the screens call. Every call goes straight through
 * to the session, its script engine or its variables. Only a reference is held, so the session
 * must outlive the host.
 */
#pragma once
// What the screens need of the session, given them by the session.
#include "ui/screens/screen_host.h"

namespace nb {

class Session;

class SessionScreenHost : public ScreenHost {
public:
    explicit SessionScreenHost(Session& session) : session_(session) {}

    void RunEventScript(const std::string& preamble, const std::string& name, const std::string& script) override;
    bool ExitRequested() const override;
    std::string Expand(const std::string& text) const override;
    void Log(const std::string& line) override;
    bool GlobalFlag(const char* name) const override;
    void SetGlobalFlag(const std::string& name, bool value) override;
    void SetSessionVariable(const std::string& name, const std::string& value) override;
    std::string ImageFile(const std::string& imageName, int kind) const override;
    HWND__* MainWindow() const override;
    void SetMainWindow(HWND__* window) override;
    void CanvasClosing(HWND__* canvas) override;

private:
    Session& session_;
};

}  // namespace nb
