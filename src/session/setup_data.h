#pragma once
// The setup data: the object that holds the loaded project and the run-time
// state of one session. The engine makes one; actions reach it through the
// interpreter state they run in (SessionOf), everything else is handed it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/project/client_data.h"
#include "core/project/font_record.h"
#include "core/project/image_record.h"
#include "core/project/language_manager.h"
#include "core/project/language_records.h"
#include "core/project/session_variables.h"
#include "core/serverfile/server_file_data.h"
#include "core/signing/data_file_keys.h"
#include "core/signing/signature_file.h"
#include "session/main_frame.h"
#include "session/script_host.h"
#include "session/setup_log.h"
#include "sys/folder_lock.h"
#include "sys/session_fonts.h"
#include "ui/dialogs/debug_window.h"
#include "ui/dialogs/status_dialog.h"
#include "ui/screens/screen_controller.h"

struct HWND__;
namespace nb {

// Which script runs now, for error reports, traces and Debug.GetEventContext.
struct CScriptContext {
    std::string eventContext;
    std::vector<std::string> contextStack;  // innermost last
    std::string lastTracedLine;
    std::string lastLocation;
    int runDepth = 0;
};

// Where the session runs and the switches it started with.
struct SessionPaths {
    std::string enginePath;
    std::string engineFolder;
    std::string sourceFolder;
    std::string tempFolder;  // the session folder
    // Held while the session runs, so that another run can tell this folder
    // from one whose session ended without cleaning up.
    FolderInUseLock tempFolderLock;
    std::string commandLineText;
    std::string dataFilePath;
    bool useAutoProxy = true;
    bool dialogSupport = true;  // oledlg.dll was found at start-up
};

// The project the data file holds, the server file fetched or loaded last, and
// what the session made of them: languages, session variables, fonts.
struct LoadedProject {
    LoadedProject() = default;
    LoadedProject(const LoadedProject&) = delete;  // fontManager refers to fonts
    LoadedProject& operator=(const LoadedProject&) = delete;

    CClientData clientData;
    std::vector<CGlobalIncludeLuaFile> includeScripts;
    std::vector<CQBTTFInfo> fonts;
    SessionFontManager fontManager{fonts};  // installs and removes the fonts above
    std::vector<CImageInfo> images;
    std::vector<CWIZLanguageFile> languages;
    std::int32_t projectDTValue = 0;  // the second project file's value, carried
    CWIZRTLanguageManager languageManager;
    // The resource files start-up extracted into the session folder.
    std::vector<std::string> extractedFiles;
    CSessionVariableManager sessionVariables;
    CServerFileData serverFile;
    // The public keys server files must be signed with, read at start-up;
    // kNone leaves server files unsigned as they always were.
    EDataFileKeys signingKeysState = EDataFileKeys::kNone;
    CSigningKeys signingKeys;
    std::string signingKeysError;  // why the keys cannot be read (kBroken)
    // The signature of the server file read last, when the data file holds
    // signing keys: its payload list binds the downloads to sizes and digests.
    std::optional<CSignatureFile> signedServerFile;
};

// Run-time state: what ends the session and what it returns, and which script runs.
struct RunState {
    // Set by anything that ends the session; once set, every script line aborts
    // its script. Set it through the session's RequestExit so running scripts notice.
    bool exitRequested = false;
    bool explicitExit = false;
    // True while the status dialog is shown (the dialog keeps it so); the
    // file engines and transfers report to it only then.
    bool statusDialogShown = false;
    int processExitCode = 0;  // what the process returns; see the session result
    // Errors met before the log could be opened (start-up runs first); the
    // session writes them right after its opening lines.
    struct CStartupError {
        std::string message;
        int code = 0;
    };
    std::vector<CStartupError> startupErrors;
    CScriptContext script;
};

// The session's windows.
struct SessionWindows {
    CDebugWindow debugWindow;
    // The application's main window: the engine's frame, or the canvas while
    // a screen list is shown.
    HWND__* mainWindow = nullptr;
    // The engine's frame while it exists (it stays when the canvas takes
    // mainWindow's place); none in sessions without one.
    MainFrame* mainFrame = nullptr;
    // The screen list on display (none when no list is shown), and where its
    // canvas appears for every list of the session.
    ScreenController* runningScreens = nullptr;
    ScreenPlacement screenPlacement;
};

// One session: its parts (each a type of its own that code and tests can
// take alone), the log, and the script host its scripts run in.
class Session : public SessionPaths, public LoadedProject, public RunState, public SessionWindows {
public:
    // Takes the script host it runs its scripts in and attaches itself to it.
    explicit Session(std::unique_ptr<ScriptHost> engine);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs a project script under a name: composes the marker line, keeps the
    // context stack and returns RunScript's status. An empty text runs nothing.
    int RunNamedScript(const std::string& text, const std::string& name, const std::string& preamble = "");
    // Raises "<context>, Line <n>: <message>" in the running script; does not return.
    [[noreturn]] void RaiseScriptError(lua_State* L, const std::string& message);
    // The same text, or "" when no script runs.
    std::string FormatScriptError(const std::string& message);

    void SetUseAutoProxy(bool use);

    // The current language's text for an identifier; the identifier itself when
    // the language has none.
    std::string LocalizedText(const std::string& id) const;
    // The session's language step: an empty _tblErrorMessages, then the
    // system's default language.
    void InitialiseLanguage();
    // Selects the language table; rebuilds _tblErrorMessages when the chosen
    // table changes.
    void SetUpdateLanguage(int primary, int sublanguage);
    // The screen list of that exact name: the project's first, then the
    // server file's; null when neither has one.
    const CScreenListData* FindScreenList(const std::string& name) const;

    void RequestExit();

    CSetupLog log;
    // The one status dialog; its window belongs to the main window of the moment.
    CStatusDialog statusDialog{statusDialogShown};

    ScriptHost& ScriptEngine() { return *scriptEngine_; }

private:
    void PublishErrorMessages();
    // Every screen of the project's and the server file's lists follows the
    // language; a screen without a table for it shows "Error finding language.".
    void SetScreensLanguage(int primary, int sublanguage);

    std::unique_ptr<ScriptHost> scriptEngine_;
};

}  // namespace nb
