/*
 * Runs the engine process's start-up and shutdown around its window message loop. Start hardens
 * library search and reads the command line, and may hand the process over to a replacement engine
 * file. It then creates the session temp folder, loads both project parts and the resources from
 * the data file, and creates the main window. The caller then runs RunMessageLoop and Finish.
 * Start failures go through Fail, which shows a message, sets the exit code and removes the temp
 * folder. The session object carries the paths, folders, script host and exit code that every step
 * shares.
 */
#include "engine/engine_application.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <ctime>

#include "core/cmdline/switches.h"
#include "core/text/strings.h"
#include "engine/command_line.h"
#include "engine/data_file_locator.h"
#include "engine/engine_replace.h"
#include "engine/engine_window.h"
#include "engine/session_temp_folder.h"
#include "script/lua_engine.h"
#include "session/project_loader.h"
#include "sys/file_system.h"
#include "ui/dialogs/debug_window.h"

namespace nb {

namespace {

// Pause between a successful replacement of the engine file and starting the replacement.
const unsigned kHandOverDelayMs = 500;

// No window exists yet at start-up, so the box has no owner.
void ShowStartupMessage(const std::string& text) {
    ::MessageBoxA(nullptr, text.c_str(), "Error", MB_OK | MB_ICONERROR);
}

std::string SystemFolderSlash() { return SystemFolderPath() + "\\"; }

// Whether a library of the system folder is there and is a program image.
// Mapped as data, it is checked without being loaded: loading would run its
// start-up code and load every library it imports, and the engine only asks.
bool SystemLibraryPresent(const char* name) {
    // The full system-folder path keeps the library search order out of the lookup, and the handle
    // is freed when image goes out of scope.
    unique_hmodule image(::LoadLibraryExA((SystemFolderSlash() + name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    return static_cast<bool>(image);
}

}  // namespace

EngineApplication::EngineApplication() : session_(std::make_unique<LuaScriptHost>()) {}
EngineApplication::~EngineApplication() = default;

// Returns false so that Start can end with return Fail(...). The lock is released before the tree
// is deleted, and the cleared path keeps a second call from deleting again.
bool EngineApplication::Fail(int exitCode, const std::string& message) {
    session_.processExitCode = exitCode;
    ShowStartupMessage(message);
    // A session folder made before the failure would otherwise stay behind.
    if (!session_.tempFolder.empty()) {
        session_.tempFolderLock.Release();
        DeleteFolderTree(session_.tempFolder);
        session_.tempFolder.clear();
    }
    return false;
}

// Both functions are looked up with GetProcAddress, and a null pointer moves on to the next
// fallback. If SetDefaultDllDirectories accepts the 0x800 flag, which limits default library
// search to the system folder, nothing more is done. Otherwise SetDllDirectoryA("") takes the
// current directory out of the search, and ntmarta.dll is loaded from the system folder by full
// path and held until Finish.
void EngineApplication::HardenLibrarySearch() {
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    using SetDllDirectoryFn = BOOL(WINAPI*)(LPCSTR);
    HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (setDefault && setDefault(0x800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */)) {
        safeDllSearch_ = true;
        return;
    }
    auto setDllDirectory = reinterpret_cast<SetDllDirectoryFn>(
        reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDllDirectoryA")));
    if (setDllDirectory) setDllDirectory("");
    ntmarta_.reset(::LoadLibraryA((SystemFolderSlash() + "ntmarta.dll").c_str()));
}

bool EngineApplication::Start() {
    session_.processExitCode = 0;
    // This must run before any later step loads a library by name.
    HardenLibrarySearch();

    session_.dialogSupport = SystemLibraryPresent("oledlg.dll");

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // COM starts with its first user on this thread and stays until exit.
    com_.emplace();
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    args_ = ProcessArguments();
    session_.enginePath = ModuleFileName(nullptr);
    // Without a backslash, no engine folder can be derived from the path.
    if (session_.enginePath.find('\\') == std::string::npos) return Fail(kExitInvalidAppName, "Invalid application name.");
    // The folder is everything before the last backslash, with trailing backslashes trimmed; the
    // source folder starts out the same.
    session_.engineFolder = TrimRightChars(session_.enginePath.substr(0, session_.enginePath.rfind('\\')), "\\");
    session_.sourceFolder = session_.engineFolder;

    FindSwitch(args_, "/NOINIT", true);  // accepted; changes nothing
    if (!FindSwitch(args_, "/NOAUTOPROXY", true).empty()) session_.SetUseAutoProxy(false);

    const std::string copyOver = ValueAfterColon(FindSwitch(args_, "/VQCPS", false));
    // A successful hand-over ends Start with false, because this session has requested exit. A
    // failed hand-over lets start-up go on in this process.
    if (IsBareFileName(copyOver) && HandOver(copyOver)) return false;

    const std::string copyToDelete = ValueAfterColon(FindSwitch(args_, "/VQDEL", false));
    // Removes a copy left behind by an earlier hand-over.
    if (IsBareFileName(copyToDelete)) DeleteHandOverCopy(copyToDelete);

    LuaScriptHost& engine = ScriptEngineOf(session_);
    // These globals are set before the project loads, so scripts can read them from the start.
    engine.SetGlobalBoolean("_MissingOledlgdll", !session_.dialogSupport);
    engine.SetGlobalBoolean("_ClientRestarted", !FindSwitch(args_, "/VQRC", false).empty());
    engine.SetGlobalBoolean("_UseSystemCharacterSet", false);

    const std::string parent = TempParentFolder(FindSwitch(args_, "/T:", false));
    std::string tried;
    // tried receives the path that was attempted, for use in the failure message.
    session_.tempFolder = CreateSessionTempFolder(parent, &tried, session_.tempFolderLock);
    if (session_.tempFolder.empty()) return Fail(kExitTempFolderFailed, "Failed to create temporary folder: " + tried);

    const std::string dataFile = LocateDataFile(args_, session_.enginePath, session_.engineFolder);
    if (dataFile.empty()) return Fail(kExitNoDataFile, "Failed to find update data file.");
    // Both project parts must load, and every failure uses the same exit code. An archive error is
    // reported as a possible client and data version mismatch; other failures are reported
    // plainly.
    switch (LoadProjectFile(session_, dataFile)) {
        case ProjectLoadStatus::Loaded: break;
        case ProjectLoadStatus::Failed: return Fail(kExitDataFileUnreadable, "Failed to load update data file.");
        case ProjectLoadStatus::ArchiveError:
            return Fail(kExitDataFileUnreadable,
                        "Failed to load update data file - possible client/data version mismatch.");
    }
    switch (LoadSecondProjectFile(session_, dataFile)) {
        case ProjectLoadStatus::Loaded: break;
        case ProjectLoadStatus::Failed: return Fail(kExitDataFileUnreadable, "Failed to load update data file (2).");
        case ProjectLoadStatus::ArchiveError:
            return Fail(kExitDataFileUnreadable,
                        "Failed to load update data file (2) - possible client/data version mismatch.");
    }
    if (!ExtractResourceFiles(session_, dataFile)) return Fail(kExitResourcesFailed, "Failed to extract resource files");
    // Fonts are installed from the temp folder only after resource extraction has put the files
    // there.
    session_.fontManager.InstallFonts(session_.tempFolder);

    session_.commandLineText = RawArgumentText();
    engine.SetGlobalBoolean("_SilentInstall", false);

    noFocus_ = !FindSwitch(args_, "/NOFOCUS", false).empty();
    // With /NOFOCUS the debug window is not prepared, and the main window is not shown below.
    if (!noFocus_) session_.debugWindow.CreateOnFirstShow();

    mainWindow_ = std::make_unique<EngineWindow>(session_, args_);
    // A window that cannot be created ends Start without going through Fail.
    if (!mainWindow_->Create(noFocus_)) return false;
    // The start message posted next is handled only once RunMessageLoop pumps messages, so session
    // work begins after Start returns true.
    if (!noFocus_) ::ShowWindow(mainWindow_->Handle(), SW_SHOW);
    ::UpdateWindow(mainWindow_->Handle());
    ::PostMessageA(mainWindow_->Handle(), kStartSessionMessage, 0, 0);
    return true;
}

bool EngineApplication::HandOver(const std::string& targetName) {
    const std::string target = session_.engineFolder + "\\" + targetName;
    // No fixed wait for the old process: the replacement itself waits, as
    // long as the old file stays in use, up to its limit.
    const unsigned long error = ReplaceEngineFile(session_.enginePath, target, kEngineReplaceLimitMs);
    // The error is queued in startupErrors with its code, and returning false lets Start carry on
    // with this process.
    if (error != 0) {
        // The session runs on from this file; the old engine stays, and the
        // log (not open yet) says so.
        session_.startupErrors.push_back(
            {Format("The engine was not replaced: '%s'", target.c_str()), static_cast<int>(error)});
        return false;
    }
    // With enginePath "C:\app\engine.exe" and engineFolder "C:\app", this gives "engine.exe",
    // which is passed to BuildHandOverCommandLine.
    const std::string ownName = session_.enginePath.substr(session_.engineFolder.size() + 1);
    const std::string commandLine = QuoteArgument(target) + " " + BuildHandOverCommandLine(ownName, args_);
    ::Sleep(kHandOverDelayMs);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessA takes a writable command-line buffer, hence the copy.
    std::string mutableLine = commandLine;
    if (::CreateProcessA(target.c_str(), &mutableLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process)) {
        // The handles are closed at the end of this block; the engine does not wait for the new
        // process.
        unique_handle processHandle(process.hProcess), threadHandle(process.hThread);
    }
    // The session is asked to exit, and returning true makes Start stop.
    session_.RequestExit();
    return true;
}

void EngineApplication::DeleteHandOverCopy(const std::string& name) {
    // The hand-over process may still hold its program file for a moment.
    DeleteReleasedFile(session_.engineFolder + "\\" + name, kEngineReplaceLimitMs);
}

void EngineApplication::RunMessageLoop() {
    // GetMessageA returns 0 on WM_QUIT and -1 on error, and either ends the loop.
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Tears down in this order: the debug window, then the ntmarta.dll handle, which is held only when
// SetDefaultDllDirectories was not used, then COM last. The result is the exit code the session
// holds.
int EngineApplication::Finish() {
    session_.debugWindow.Destroy();
    if (!safeDllSearch_) ntmarta_.reset();
    com_.reset();
    return session_.processExitCode;
}

}  // namespace nb
