/*
 * Forwards each screen request to the one session it was built on: event scripts, session
 * variables, global script flags, the log, image files and the main window.
 */
#include "session/session_screen_host.h"

#include <windows.h>

#include "core/log/log_line.h"
#include "core/text/strings.h"
#include "session/session.h"
#include "ui/dialogs/status_dialog.h"

namespace nb {

void SessionScreenHost::RunEventScript(const std::string& preamble, const std::string& name,
                                       const std::string& script) {
    session_.RunNamedScript(script, name, preamble);
}

bool SessionScreenHost::ExitRequested() const { return session_.exitRequested; }

std::string SessionScreenHost::Expand(const std::string& text) const { return session_.sessionVariables.Expand(text); }

void SessionScreenHost::Log(const std::string& line) { session_.log.Write(line, kLogNotice, 0); }

bool SessionScreenHost::GlobalFlag(const char* name) const {
    bool value = false;
    // Gives false when the global is missing or cannot be read as a boolean, as well as when it is
    // false.
    return session_.ScriptEngine().TryGetGlobalBoolean(name, &value) && value;
}

void SessionScreenHost::SetGlobalFlag(const std::string& name, bool value) {
    session_.ScriptEngine().SetGlobalBoolean(name.c_str(), value);
}

void SessionScreenHost::SetSessionVariable(const std::string& name, const std::string& value) {
    session_.sessionVariables.Set(name, value);
}

std::string SessionScreenHost::ImageFile(const std::string& imageName, int kind) const {
    // The first matching image wins; images without a stored file name are skipped, and no match
    // gives an empty string.
    for (const CImageInfo& image : session_.images) {
        // Names match without regard to case; the file is the stored path's
        // file name in the session folder.
        if (image.kind == kind && EqualsNoCase(image.name, imageName) && !image.FileName().empty())
            return session_.tempFolder + "\\" + image.FileName();
    }
    return {};
}

HWND__* SessionScreenHost::MainWindow() const { return session_.mainWindow; }

void SessionScreenHost::SetMainWindow(HWND__* window) { session_.mainWindow = window; }

// Before the canvas goes, the status dialog releases it as its owner window.
void SessionScreenHost::CanvasClosing(HWND__* canvas) { session_.statusDialog.ReleaseOwner(canvas); }

}  // namespace nb
