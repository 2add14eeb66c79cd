/*
 * Builds the session around its script host and runs project scripts in it, tracking which named
 * script is running so that errors can name it. Language changes go through SetUpdateLanguage. It
 * selects the language table, republishes the script error messages when the table changes, and
 * then moves every screen to the new language.
 */
#include "session/session.h"

#include <windows.h>

#include <cstdlib>

#include "core/log/log_line.h"
#include "core/screens/screen_base.h"
#include "core/script/script_text.h"
#include "core/text/strings.h"
#include "ui/dialogs/status_dialog.h"

namespace nb {

// The status dialog is built from statusDialogShown before the reference binds to it. The host has
// the session attached and both globals set before any script can run.
Session::Session(std::unique_ptr<ScriptHost> engine)
    : statusDialogOwner_(std::make_unique<StatusDialog>(statusDialogShown)),
      statusDialog(*statusDialogOwner_),
      scriptEngine_(std::move(engine)) {
    scriptEngine_->AttachSession(*this);
    scriptEngine_->SetGlobalBoolean("_SuppressErrorDialogs", false);
    scriptEngine_->SetGlobalBoolean("_UseAutoProxy", true);
}

Session::~Session() {
    // The script host is released in the destructor body, before any of the session's parts it was
    // attached to are destroyed.
    scriptEngine_.reset();
}

int Session::RunNamedScript(const std::string& text, const std::string& name, const std::string& preamble) {
    if (text.empty()) return kScriptOk;
    const std::string composed = ComposeScript(preamble, name, text);
    script.eventContext = name;
    // Each run pushes its name, and when it ends the enclosing script's name becomes the context
    // again: "A" running "B" returns to "A". Once the stack is empty, the context keeps this
    // script's name.
    script.contextStack.push_back(name);
    const int result = scriptEngine_->RunScript(composed);
    script.contextStack.pop_back();
    if (!script.contextStack.empty()) script.eventContext = script.contextStack.back();
    return result;
}

void Session::RequestExit() { RequestSessionExit(*this, *scriptEngine_); }

void Session::RaiseScriptError(lua_State* L, const std::string& message) {
    scriptEngine_->RaiseError(
        L, Format("%s, Line %d: %s", script.eventContext.c_str(), scriptEngine_->CurrentLine(L), message.c_str()));
    // abort keeps the no-return promise should RaiseError ever come back.
    std::abort();  // RaiseError does not return
}

std::string Session::FormatScriptError(const std::string& message) {
    // With a run depth of zero or less, no script is running and the text is empty.
    if (script.runDepth <= 0) return std::string();
    return Format("%s, Line %d: %s", LocationFromEventContext(script.eventContext).c_str(),
                  scriptEngine_->CurrentLine(scriptEngine_->State()), message.c_str());
}

void Session::InitialiseLanguage() {
    scriptEngine_->ClearErrorMessages();
    const unsigned langId = ::GetSystemDefaultLangID();
    if (langId == 0)
        SetUpdateLanguage(RuntimeLanguageManager::kInitialPrimary, RuntimeLanguageManager::kInitialSublanguage);
    else
        SetUpdateLanguage(static_cast<int>(langId & 0x3FF), static_cast<int>(langId >> 10));
}

void Session::SetUpdateLanguage(int primary, int sublanguage) {
    log.Write(Format("Language set: Primary = %d, Secondary = %d", primary, sublanguage), kLogSuccess, 0);
    if (languageManager.SetLanguage(primary, sublanguage))
        scriptEngine_->PublishErrorMessages(languageManager.ErrorMessages());
    // The screens are moved to the new language even when the table did not change.
    SetScreensLanguage(primary, sublanguage);
}

void Session::SetScreensLanguage(int primary, int sublanguage) {
    // Sublanguage 0 passes an empty list rather than {0}.
    const std::vector<int> sublanguages = sublanguage != 0 ? std::vector<int>{sublanguage} : std::vector<int>{};
    for (const auto* lists : {&clientData.screenLists, &serverFile.screenLists}) {
        for (const CScreenListData& list : *lists) {
            for (const auto& object : list.screens) {
                // Objects that are not CWIZScreenBase screens are skipped. The error box is owned
                // by the main window only while that window still exists.
                auto* screen = dynamic_cast<CWIZScreenBase*>(object.get());
                if (screen && !screen->Language().SetLanguage(primary, sublanguages)) {
                    log.Write("Screen \"" + screen->name + "\": " + kErrorFindingLanguageMessage, kLogError, 0);
                    ::MessageBoxA(mainWindow && ::IsWindow(mainWindow) ? mainWindow : nullptr,
                                  kErrorFindingLanguageMessage, "", MB_OK | MB_ICONERROR);
                }
            }
        }
    }
}

void Session::SetUseAutoProxy(bool use) {
    useAutoProxy = use;
    scriptEngine_->SetGlobalBoolean("_UseAutoProxy", use);
}

}  // namespace nb
