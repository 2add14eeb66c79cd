// The File and Folder actions driven by the copy, move, delete, install and
// find engines; they join the File and Folder tables. Progress goes to the
// script's callback or to the status dialog (progress_presenter.h).
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <string>
#include <vector>

#include "core/text/strings.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/lua_engine.h"
#include "script/progress_presenter.h"
#include "session/session.h"
#include "sys/file_copy.h"
#include "sys/file_delete.h"
#include "sys/file_install.h"
#include "sys/file_search.h"
#include "sys/file_system.h"

namespace nb {

namespace {

// lua_pushlstring takes the length from the string, so the whole path is pushed even if it
// contains a zero byte.
void PushPath(lua_State* L, const std::string& path) { lua_pushlstring(L, path.data(), path.size()); }

// A code from the callback or a cancel wins over the engine's own.
int FinalCode(const ProgressPresenter& progress, int engineCode) {
    // For example, if the callback left code 5 and the engine reported 0, the script sees 5. When
    // progress.code is 0, the engine's code is used.
    return progress.code != 0 ? progress.code : engineCode;
}

// ---- copy and move -------------------------------------------------------

int CopyResultCode(int result) {
    // Any outcome not listed here, including an unknown value, becomes kErrCopyFailed.
    switch (result) {
        case kCopySucceeded: return 0;
        case kCopyInvalidSource: return err::kErrInvalidSourceSpecified;
        case kCopyInvalidDestination: return err::kErrInvalidDestinationSpecified;
        case kCopyNoSourceFile: return err::kErrSourceFileNonExistant;
        case kCopyNoDestinationFolder: return err::kErrDestinationDirNonExistant;
        default: return err::kErrCopyFailed;
    }
}

// The defaults are recurse, overwrite and include hidden files, and continue after a failure. A
// callback argument that is present but not a function stops the action before any work starts.
int CopyOrMove(lua_State* L, bool move) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string source = ExpandedArgument(L, 1);
    const std::string destination = CheckString(L, 2);
    const bool recurse = OptionalBoolean(L, 3, Nil::IsValue, true);
    const bool overwrite = OptionalBoolean(L, 4, Nil::IsValue, true);
    const bool abortOnFailure = OptionalBoolean(L, 5, Nil::IsValue, false);
    const bool includeHidden = OptionalBoolean(L, 6, Nil::IsValue, true);
    const CallbackArgument callback = ReadCallbackArgument(L, 7);
    if (callback == CallbackArgument::NotAFunction) {
        SetLastErrorViaScript(L, err::kErrCallBackFunctionNotFound);
        return 0;
    }
    ProgressPresenter progress(L, ProgressWork::Copy, callback == CallbackArgument::Function ? 7 : 0,
                               move ? LocalizedOr(L, "MSG_MOVING", "Moving") : LocalizedOr(L, "MSG_COPYING", "Copying"));
    int result = 0;
    {
        FileCopier copy;
        copy.progress = &progress;
        copy.source = source;
        copy.destination = destination;
        copy.recurse = recurse;
        copy.overwrite = overwrite;
        copy.continueOnError = !abortOnFailure;
        copy.includeHidden = includeHidden;
        copy.move = move;
        result = copy.Copy();
    }
    progress.RaiseIfNonBooleanAnswer();
    SetLastErrorViaScript(L, FinalCode(progress, CopyResultCode(result)));
    return 0;
}

int file_Copy(lua_State* L) { return CopyOrMove(L, false); }
int file_Move(lua_State* L) { return CopyOrMove(L, true); }

// ---- delete ----------------------------------------------------------------

int DeleteResultCode(int result) {
    // Unlike the copy mapping, any outcome not listed here passes through unchanged as the error
    // code.
    switch (result) {
        case kDeleteSucceeded: return 0;
        case kDeleteInvalidSource: return err::kErrInvalidSourceSpecified;
        case kDeleteFilesFailed: return err::kErrDeleteFailed;
        default: return result;
    }
}

// Runs one delete job; the code of its outcome (callback codes first).
int RunDelete(lua_State* L, const std::string& pattern, bool recurse, bool continueOnError, bool includeHidden,
              int callbackIndex) {
    // A callbackIndex of 0 means no script callback is used. The presenter then reports to the
    // status dialog.
    ProgressPresenter progress(L, ProgressWork::Delete, callbackIndex, LocalizedOr(L, "MSG_DELETING", "Deleting"));
    int result = 0;
    {
        FileDeleter job;
        job.progress = &progress;
        job.source = pattern;
        job.recurse = recurse;
        job.continueOnError = continueOnError;
        job.includeHidden = includeHidden;
        result = job.Delete(true);
    }
    progress.RaiseIfNonBooleanAnswer();
    return FinalCode(progress, DeleteResultCode(result));
}

// Recursion and hidden files are off unless the script asks for them, and failures do not stop the
// delete.
int file_Delete(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    const bool recurse = OptionalBoolean(L, 2, Nil::IsValue, false);
    const bool abortOnFailure = OptionalBoolean(L, 3, Nil::IsValue, false);
    const bool includeHidden = OptionalBoolean(L, 4, Nil::IsValue, false);
    const CallbackArgument callback = ReadCallbackArgument(L, 5);
    if (callback == CallbackArgument::NotAFunction) {
        SetLastErrorViaScript(L, err::kErrCallBackFunctionNotFound);
        return 0;
    }
    const int code =
        RunDelete(L, path, recurse, !abortOnFailure, includeHidden, callback == CallbackArgument::Function ? 5 : 0);
    SetLastErrorViaScript(L, code);
    return 0;
}

// Whether the folder exists is checked before the callback, so a missing folder reports
// kErrFldPath even when the callback is wrong.
int folder_DeleteTree(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    const CallbackArgument callback = ReadCallbackArgument(L, 2);
    if (!FolderExists(path)) {
        SetLastErrorViaScript(L, err::kErrFldPath);
        return 0;
    }
    if (callback == CallbackArgument::NotAFunction) {
        SetLastErrorViaScript(L, err::kErrCallBackFunctionNotFound);
        return 0;
    }
    // Trailing backslashes are trimmed so the pattern has exactly one. For example, "C:\a\" gives
    // "C:\a\*.*". The contents are always deleted recursively, including hidden files, and the run
    // continues past failures. RemoveDirectoryA, which needs an empty folder, then removes the
    // folder itself, but only when the delete returned 0.
    const std::string folder = TrimRightChars(path, "\\");
    int code = RunDelete(L, folder + "\\*.*", true, true, true, callback == CallbackArgument::Function ? 2 : 0);
    if (code == 0 && !::RemoveDirectoryA(folder.c_str())) code = err::kErrFldDeleteBase;
    SetLastErrorViaScript(L, code);
    return 0;
}

// ---- install ---------------------------------------------------------------

// Asks the script's decide callback, when it gave one, whether to replace.
class ScriptInstallFile : public FileInstaller {
public:
    // The installer's progress pointer and this class both refer to the presenter, so the
    // presenter must outlive the installer.
    ScriptInstallFile(ProgressPresenter& presenter, int decideIndex) : progress_(presenter), decideIndex_(decideIndex) {
        progress = &presenter;
    }

protected:
    // The decide callback is called with two arguments, the source path first and then the target
    // path. Only a successful call that answers true gives 1, meaning replace. A failed call or a
    // false answer gives 0, and with no callback the answer is always 1.
    int OnOverwritePrompt(const std::string& targetPath, const std::string& sourcePath) override {
        if (decideIndex_ == 0) return 1;
        lua_State* L = progress_.State();
        PushPath(L, sourcePath);
        PushPath(L, targetPath);
        bool replace = false;
        return progress_.Ask(decideIndex_, 2, replace) && replace ? 1 : 0;
    }

private:
    ProgressPresenter& progress_;
    int decideIndex_;
};

// kInstallLeftAlone maps to code 0, and outcomes not listed here pass through unchanged.
int InstallResultCode(int result) {
    switch (result) {
        case kInstallSucceeded:
        case kInstallLeftAlone: return 0;
        case kInstallSourceMissing: return err::kErrSpecifiedFileNotFound;
        case kInstallNoTargetFolder: return err::kErrCreateDestinationFolderFail;
        case kInstallSourceHasNoFolder: return err::kErrInvalidSourceSpecified;
        case kInstallTargetNotReplaceable: return err::kErrDeleteFailed;
        case kInstallCopyFailed: return err::kErrCopyFailed;
        case kInstallBackupFailed: return err::kErrBackupFail;
        case kInstallSameFile: return err::kErrInvalidDestinationSpecified;
        default: return result;
    }
}

// The result is true only when the outcome is kInstallSucceeded and the final code is 0. A target
// that was left alone therefore gives false with error code 0.
int file_Install(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string source = ExpandedArgument(L, 1);
    const std::string destination = ExpandedArgument(L, 2);
    int mode = OptionalInteger(L, 3, Nil::IsAbsent, kReplaceUnlessTargetNewer);
    const bool makeBackup = OptionalBoolean(L, 4, Nil::IsValue, false);
    const bool sharedReference = OptionalBoolean(L, 5, Nil::IsValue, false);
    const CallbackArgument progressCallback = ReadCallbackArgument(L, 6);
    const CallbackArgument decideCallback = ReadCallbackArgument(L, 7);
    if (progressCallback == CallbackArgument::NotAFunction || decideCallback == CallbackArgument::NotAFunction) {
        SetLastErrorViaScript(L, err::kErrCallBackFunctionNotFound);
        lua_pushboolean(L, 0);
        return 1;
    }
    // Asking needs a decide callback, so without one the mode falls back to the default
    // replace-unless-newer rule.
    if (mode == kAskOwner && decideCallback != CallbackArgument::Function) mode = kReplaceUnlessTargetNewer;

    const SessionWindows* windows = SessionOf(L);
    ProgressPresenter progress(L, ProgressWork::Install, progressCallback == CallbackArgument::Function ? 6 : 0,
                               LocalizedOr(L, "MSG_INSTALLING", "Installing"));
    int result = 0;
    {
        ScriptInstallFile install(progress, decideCallback == CallbackArgument::Function ? 7 : 0);
        install.source = source;
        install.destination = destination;
        install.overwriteMode = mode;
        install.makeBackup = makeBackup;
        install.addSharedDllReference = sharedReference;
        // Each prompt uses its localized string when one exists. Otherwise it keeps the text the
        // installer was built with.
        install.promptNewer = LocalizedOr(L, "MSG_INSTALL_FILE_OLDER_MSG", install.promptNewer.c_str());
        install.promptExists = LocalizedOr(L, "MSG_INSTALL_ALWAYS_ASK_OVERWRITE_MSG", install.promptExists.c_str());
        install.promptQuestion = LocalizedOr(L, "MSG_INSTALL_DO_YOU_WANT_OVERWRITE", install.promptQuestion.c_str());
        install.promptCaption = LocalizedOr(L, "MSG_NOTICE", install.promptCaption.c_str());
        // The main window becomes the owner of any prompt only while the handle still names a live
        // window. Otherwise the owner is null.
        install.owner = windows && windows->mainWindow && ::IsWindow(windows->mainWindow) ? windows->mainWindow : nullptr;
        result = install.Install();
    }
    progress.RaiseIfNonBooleanAnswer();
    const int code = FinalCode(progress, InstallResultCode(result));
    SetLastErrorViaScript(L, code);
    lua_pushboolean(L, result == kInstallSucceeded && code == 0);
    return 1;
}

// ---- find ------------------------------------------------------------------

// folderIndex: the callback for each folder entered; entryIndex: the one for
// each file found (each folder found, with foldersFound).
class ScriptFileSearch : public FileSearch {
public:
    // An index of 0 means that callback is not used. foldersFound chooses whether the entry
    // callback hears about files or about folders.
    ScriptFileSearch(ProgressPresenter& progress, int folderIndex, int entryIndex, bool foldersFound)
        : progress_(progress), folderIndex_(folderIndex), entryIndex_(entryIndex), foldersFound_(foldersFound) {}

protected:
    // When a folder callback is given, its answer decides whether the search goes on. Otherwise
    // the status dialog shows the folder, and its answer decides instead.
    bool OnSearchFolder(const std::string& folder) override {
        if (folderIndex_ != 0) {
            PushPath(progress_.State(), folder);
            return progress_.Continue(folderIndex_, 1);
        }
        return progress_.ShowSearching(folder);
    }

    // Entries whose kind differs from foldersFound skip the callback and let the search continue.
    // They are still kept in the search results.
    bool OnEntryFound(const FoundFile& entry) override {
        if (entryIndex_ == 0 || entry.IsFolder() != foldersFound_) return true;
        PushPath(progress_.State(), entry.path);
        return progress_.Continue(entryIndex_, 1);
    }

private:
    ProgressPresenter& progress_;
    int folderIndex_;
    int entryIndex_;
    bool foldersFound_;
};

// RaiseIfNonBooleanAnswer runs before anything is pushed. Every collected path is returned, even
// when a callback stopped the search early, and the error code is whatever the presenter holds, 0
// when nothing was set.
int FinishFind(lua_State* L, ProgressPresenter& progress, const FileSearch& search) {
    progress.RaiseIfNonBooleanAnswer();
    std::vector<std::string> paths;
    paths.reserve(search.entries.size());
    for (const FoundFile& entry : search.entries) paths.push_back(entry.path);
    SetLastErrorViaScript(L, progress.code);
    PushNameListOrNil(L, paths);
    return 1;
}

// The start path must exist before the callbacks are checked. The presenter gets callback index 0
// because ScriptFileSearch makes the callback calls itself.
int file_Find(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string folder = CheckString(L, 1);
    const std::string mask = CheckString(L, 2);
    const bool recurse = OptionalBoolean(L, 3, Nil::IsValue, false);
    const bool includeFolders = OptionalBoolean(L, 4, Nil::IsValue, false);
    const CallbackArgument folderCallback = ReadCallbackArgument(L, 5);
    const CallbackArgument fileCallback = ReadCallbackArgument(L, 6);
    if (!PathExists(folder)) return FinishWithNil(L, err::kErrSpecifiedPathNotFound);
    if (folderCallback == CallbackArgument::NotAFunction || fileCallback == CallbackArgument::NotAFunction)
        return FinishWithNil(L, err::kErrCallBackFunctionNotFound);

    ProgressPresenter progress(L, ProgressWork::Search, 0, LocalizedOr(L, "MSG_SEARCHING", "Searching"), 0);
    ScriptFileSearch search(progress, folderCallback == CallbackArgument::Function ? 5 : 0,
                            fileCallback == CallbackArgument::Function ? 6 : 0, false);
    search.Search(folder, mask, recurse, includeFolders);
    return FinishFind(L, progress, search);
}

// Unlike file_Find, there is no PathExists check here. Only folders reach the callback, at
// argument 4.
int folder_Find(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string folder = CheckString(L, 1);
    const std::string mask = CheckString(L, 2);
    const bool recurse = OptionalBoolean(L, 3, Nil::IsValue, false);
    const CallbackArgument callback = ReadCallbackArgument(L, 4);
    if (callback == CallbackArgument::NotAFunction) return FinishWithNil(L, err::kErrCallBackFunctionNotFound);

    ProgressPresenter progress(L, ProgressWork::Search, 0, LocalizedOr(L, "MSG_SEARCHING", "Searching"), 0);
    ScriptFileSearch search(progress, 0, callback == CallbackArgument::Function ? 4 : 0, true);
    search.SearchFolders(folder, mask, recurse);
    return FinishFind(L, progress, search);
}

const luaL_Reg kFileOperationActions[] = {
    {"Copy", file_Copy},
    {"Move", file_Move},
    {"Delete", file_Delete},
    {"Install", file_Install},
    {"Find", file_Find},
    {nullptr, nullptr},
};

const luaL_Reg kFolderOperationActions[] = {
    {"DeleteTree", folder_DeleteTree},
    {"Find", folder_Find},
    {nullptr, nullptr},
};

}  // namespace

// Both registrations go under existing names, so these actions sit beside the other File and
// Folder actions in the same tables.
void RegisterFileOperationActions(lua_State* L) {
    RegisterNamespace(L, "File", kFileOperationActions);
    RegisterNamespace(L, "Folder", kFolderOperationActions);
}

}  // namespace nb
