#pragma once
// The one presenter of progress in the script layer. The reports of a
// transfer or a file operation go to the script's callback function when the
// script gave one, else, while the status dialog is shown, to its script
// functions (StatusDlg.SetTitle, SetStatusText, SetMessage, SetMeterPos and
// IsCancelled; each called only when the script has it), so a script that
// replaces them sees every report. The work only learns "go on" or "stop";
// why it stopped is kept here as a script error code.
#include <cstdint>
#include <functional>
#include <string>

#include "core/progress/progress_observer.h"
#include "core/project/error_codes.h"
#include "core/strings/progress_texts.h"
#include "session/lua.h"

namespace nb {

// What is being shown decides the callback's arguments, the dialog's lines
// and the rules the script sees.
enum class ProgressWork {
    // HTTP.Download, Submit, TestConnection, FTPWI.Download:
    // callback(done, total, rate, secondsLeft, timeLeftText, statusText).
    Download,
    // HTTP.GetFileSize, FTPWI.GetFileSize: status reports only, callback(statusText).
    SizeQuery,
    // Novabridge.GetServerFile and the update downloads that follow it: the
    // Download arguments and the update table; texts as the language has them.
    ServerFile,
    // File.Copy, File.Move: callback(source, target, done, total, fileDone, fileSize).
    Copy,
    // File.Install: callback(source, target, done, total).
    Install,
    // File.Delete, Folder.DeleteTree: callback(path, done, count).
    Delete,
    // File.Find, Folder.Find: no reports; the search calls Continue and ShowSearching.
    Search,
};

enum class CallbackArgument { Absent, Function, NotAFunction };
// Only an argument the script left out is no callback: a nil it passed is a
// value that is not a function, like any other.
CallbackArgument ReadCallbackArgument(lua_State* L, int index);

// The text of a language message, or `fallback` when L's session has no
// language with one.
std::string LocalizedOr(lua_State* L, const char* id, const char* fallback);

// The unit words of the size texts in L's language; where it lacks them,
// "bytes", "KB" and "MB" with `englishDefaults`, else the message ids.
SizeUnitWords SizeUnits(lua_State* L, bool englishDefaults);

class ProgressPresenter : public ProgressObserver {
public:
    // callbackIndex: the stack index of the script's callback function, or 0
    // for none; the value is kept until destruction. `title` heads the status
    // dialog of a file operation; `stopCode` is what a stop of a file
    // operation leaves (0 for searches, which only end).
    ProgressPresenter(lua_State* L, ProgressWork work, int callbackIndex, std::string title = std::string(),
                      int stopCode = err::kErrUserAbortedOperation);
    ~ProgressPresenter() override;
    ProgressPresenter(const ProgressPresenter&) = delete;
    ProgressPresenter& operator=(const ProgressPresenter&) = delete;

    void OnSource(const std::string& from, const std::string& item) override;
    // Transfers pump the window messages first, and an exit request of the
    // session cancels them without a report.
    bool OnProgress(const ProgressReport& report) override;
    bool Cancelled() const override { return cancelled_; }

    lua_State* State() const { return L_; }
    // The server (transfers) or source path (file operations) last told.
    const std::string& From() const { return from_; }

    // Why the work stopped: 1027 (or a file operation's stop code) the
    // callback or the status dialog cancelled, 1028 the callback raised an
    // error, 1029 the callback is not a function; 0 when it did not stop.
    int code = 0;
    // ServerFile: pushes the callback's last argument, the update being
    // downloaded (a table) or nil. Unset, nil.
    std::function<void(lua_State*)> pushUpdate;

    // Calls the function at stack `index` with the `args` values on top of
    // the stack, which are consumed; true when it answered true.
    bool Continue(int index, int args);
    // The same for a callback that answers a question: `answer` receives its
    // boolean; false when the call failed.
    bool Ask(int index, int args, bool& answer);
    // Search: the folder being searched, while the dialog is shown; false when cancelled.
    bool ShowSearching(const std::string& folder);
    // A file operation's callback answered something other than a boolean.
    // The action raises the argument error after the work has stopped and
    // let go of its files.
    void RaiseIfNonBooleanAnswer();

private:
    enum class Answer { True, False, Other, Failed, Missing };
    // What the status dialog is given; a line left empty is not set.
    struct DialogLines {
        const std::string* title = nullptr;
        const std::string* statusText = nullptr;
        const std::string* message = nullptr;
        bool hasMeter = false;
        lua_Number meter = 0;
    };

    bool Present(const ProgressReport& report);
    bool ToCallback(const ProgressReport& report, const std::string& statusText);
    bool ToStatusDialog(const ProgressReport& report, const std::string& statusText);
    Answer Call(int args);
    Answer Invoke(int args);
    bool StatusDialogShown();
    bool ShowInStatusDialog(const DialogLines& lines);
    void CallStatusDialog(const char* function, const std::string* text, const lua_Number* number, bool* answer);
    bool ExitRequested() const;
    // The work's text for a message id: the language's text, or `english`
    // where the work shows English defaults.
    std::string Text(const char* id, const char* english) const;

    lua_State* L_;
    ProgressWork work_;
    std::string title_;
    int stopCode_;
    int callbackRef_;
    bool callbackGiven_;
    bool cancelled_ = false;
    bool nonBooleanAnswer_ = false;
    bool reportedToStatusDialog_ = false;
    std::string from_;
    std::string item_;
};

}  // namespace nb
