/*
 * Reports the progress of long-running work either to a script callback or to the script-level
 * StatusDlg table, and turns the answer into going on or stopping. Each ProgressWork kind picks
 * its WorkRules, which decide message pumping, exit handling, English fallbacks, dialog error
 * reporting and how strictly answers are read. OnProgress handles each report: it pumps, checks
 * for an exit request, then Present routes to ToCallback (when the constructor pinned a callback)
 * or ToStatusDialog. Stops are recorded in `code` and the sticky cancelled_ flag; a non-boolean
 * answer under strict rules is only flagged until RaiseIfNonBooleanAnswer.
 */
#include "script/progress_presenter.h"

#include <utility>

#include "core/script/script_text.h"
#include "core/strings/path_abbreviation.h"
#include "core/text/strings.h"
#include "script/action_frame.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "sys/message_pump.h"
#include "ui/dialogs/status_dialog.h"

namespace nb {

namespace {

// Widths handed to AbbreviatePath: the first for the To and From lines of copy and install, the
// second for the folder shown while searching.
constexpr long long kStatusPathWidth = 45;
constexpr long long kSearchPathWidth = 47;

// How each kind of work has always met its script. Transfers keep the
// windows answering and end on an exit request; the file operations' engines
// pump themselves and run to the end of their step.
struct WorkRules {
    bool pumpsMessages;
    bool endsOnExitRequest;
    bool englishTexts;
    // Errors raised by the StatusDlg functions are reported like script errors.
    bool reportsDialogErrors;
    // A callback answer that is not a boolean is an argument error, only the
    // boolean true from IsCancelled cancels, and only a string raised is
    // reported with its text.
    bool strictAnswers;
};

// Fields in order: pumps, exit, English, dialog errors, strict. Download and SizeQuery differ only
// in pumping; ServerFile has no English fallbacks and ignores dialog errors; every other kind
// (copy, install, delete, search) is strict and neither pumps nor ends on an exit request.
WorkRules RulesOf(ProgressWork work) {
    switch (work) {
        case ProgressWork::Download: return {true, true, true, true, false};
        case ProgressWork::SizeQuery: return {false, true, true, true, false};
        case ProgressWork::ServerFile: return {true, true, false, false, false};
        default: return {false, false, true, false, true};
    }
}

// The language's text for `id`; with an English default, that where the
// language lacks the text.
std::string ProgressText(lua_State* L, const char* id, const char* english) {
    // With a fallback, LocalizedOr substitutes it for a missing text; without one the raw lookup
    // is returned, and with no session the id itself.
    if (english) return LocalizedOr(L, id, english);
    const LoadedProject* project = SessionOf(L);
    return project ? project->LocalizedText(id) : std::string(id);
}

void ReportCallbackError(lua_State* L, const std::string& message) {
    Session* session = SessionOf(L);
    // Nothing is reported without a session, or when IsNoReportError accepts the message.
    if (session && !IsNoReportError(message)) session->ScriptEngine().ReportScriptError(message);
}

}  // namespace

CallbackArgument ReadCallbackArgument(lua_State* L, int index) {
    // Nil or a left-out argument means no callback; any other value that is not a function comes
    // back as NotAFunction.
    if (IsLeftOut(L, index, Nil::IsValue)) return CallbackArgument::Absent;
    return lua_isfunction(L, index) ? CallbackArgument::Function : CallbackArgument::NotAFunction;
}

std::string LocalizedOr(lua_State* L, const char* id, const char* fallback) {
    const LoadedProject* project = SessionOf(L);
    const std::string text = project ? project->LocalizedText(id) : std::string(id);
    // A missing text can come back empty or as the id itself, and both fall back: an untranslated
    // "MSG_FROM" with fallback "from" gives "from".
    return text.empty() || text == id ? std::string(fallback) : text;
}

SizeUnitWords SizeUnits(lua_State* L, bool englishDefaults) {
    // Without English defaults, each unit is whatever the raw lookup returns, with no English
    // substitute.
    return {ProgressText(L, "MSG_SIZE_BYTES", englishDefaults ? "bytes" : nullptr),
            ProgressText(L, "MSG_SIZE_KILOBYTES", englishDefaults ? "KB" : nullptr),
            ProgressText(L, "MSG_SIZE_MEGABYTES", englishDefaults ? "MB" : nullptr)};
}

ProgressPresenter::ProgressPresenter(lua_State* L, ProgressWork work, int callbackIndex, std::string title,
                                     int stopCode)
    : L_(L),
      work_(work),
      title_(std::move(title)),
      stopCode_(stopCode),
      callbackRef_(LUA_NOREF),
      callbackGiven_(callbackIndex != 0) {
    // A callback index of 0 means none. The function is pinned in the registry, so it stays
    // reachable after the caller's stack slot is gone; the destructor releases it.
    if (callbackGiven_) {
        lua_pushvalue(L_, callbackIndex);
        callbackRef_ = luaL_ref(L_, LUA_REGISTRYINDEX);
    }
}

ProgressPresenter::~ProgressPresenter() {
    // LUA_REFNIL (a nil was referenced) and LUA_NOREF (nothing was taken) need no release.
    if (callbackRef_ != LUA_NOREF && callbackRef_ != LUA_REFNIL) luaL_unref(L_, LUA_REGISTRYINDEX, callbackRef_);
}

void ProgressPresenter::OnSource(const std::string& from, const std::string& item) {
    from_ = from;
    item_ = item;
}

bool ProgressPresenter::ExitRequested() const {
    const RunState* run = SessionOf(L_);
    return run && run->exitRequested;
}

bool ProgressPresenter::OnProgress(const ProgressReport& report) {
    // Without a state nothing can be shown, so the answer only reflects an earlier cancel.
    if (!L_) return !cancelled_;
    const WorkRules rules = RulesOf(work_);
    // Size-query reports without a status message are skipped entirely: no pumping, no exit check.
    if (work_ == ProgressWork::SizeQuery && report.statusMessageId.empty()) return !cancelled_;
    // Keeps the status dialog and the main window answering. A quit message
    // is left for the main loop, which ends the session with it.
    if (rules.pumpsMessages) PumpWaitingMessages();
    // The exit check runs before presenting, so a pending exit stops the work without calling the
    // script, and again after presenting, since the callback or dialog may have run while an exit
    // was requested.
    if (rules.endsOnExitRequest && ExitRequested()) {
        cancelled_ = true;
        return false;
    }
    const bool goOn = Present(report);
    // cancelled_ is sticky: once set, every later report returns false, whatever the next answer.
    if (!goOn || (rules.endsOnExitRequest && ExitRequested())) cancelled_ = true;
    return !cancelled_;
}

bool ProgressPresenter::Present(const ProgressReport& report) {
    std::string statusText;
    if (!report.statusMessageId.empty()) {
        const char* id = report.statusMessageId.c_str();
        // The id is its own fallback, so with English texts an untranslated status shows the id;
        // without them the raw lookup is used.
        statusText = Text(id, id);
    }
    // A callback takes precedence over the dialog; with neither, the work simply goes on.
    if (callbackGiven_) return ToCallback(report, statusText);
    if (StatusDialogShown()) return ToStatusDialog(report, statusText);
    return true;
}

std::string ProgressPresenter::Text(const char* id, const char* english) const {
    return ProgressText(L_, id, RulesOf(work_).englishTexts ? english : nullptr);
}

bool ProgressPresenter::ToCallback(const ProgressReport& report, const std::string& statusText) {
    lua_State* L = L_;
    int args = 0;
    switch (work_) {
        case ProgressWork::Download:
        case ProgressWork::ServerFile:
            lua_pushnumber(L, static_cast<lua_Number>(report.done));
            lua_pushnumber(L, static_cast<lua_Number>(report.total));
            lua_pushnumber(L, report.rate);
            lua_pushnumber(L, report.secondsLeft);
            lua_pushlstring(L, report.timeLeftText.data(), report.timeLeftText.size());
            lua_pushlstring(L, statusText.data(), statusText.size());
            args = 6;
            // Only server-file work adds a seventh argument: whatever pushUpdate pushes, or nil
            // when none is set.
            if (work_ == ProgressWork::ServerFile) {
                if (pushUpdate) pushUpdate(L); else lua_pushnil(L);
                ++args;
            }
            break;
        case ProgressWork::SizeQuery:
            lua_pushlstring(L, statusText.data(), statusText.size());
            args = 1;
            break;
        case ProgressWork::Copy:
        case ProgressWork::Install:
            lua_pushlstring(L, from_.data(), from_.size());
            lua_pushlstring(L, item_.data(), item_.size());
            lua_pushnumber(L, static_cast<lua_Number>(report.done));
            lua_pushnumber(L, static_cast<lua_Number>(report.total));
            args = 4;
            // Copy adds the current item's done and total, so a copy callback gets 6 arguments and
            // an install callback 4.
            if (work_ == ProgressWork::Copy) {
                lua_pushnumber(L, static_cast<lua_Number>(report.itemDone));
                lua_pushnumber(L, static_cast<lua_Number>(report.itemTotal));
                args = 6;
            }
            break;
        case ProgressWork::Delete:
            lua_pushlstring(L, from_.data(), from_.size());
            lua_pushnumber(L, static_cast<lua_Number>(report.done));
            lua_pushnumber(L, static_cast<lua_Number>(report.total));
            args = 3;
            break;
        case ProgressWork::Search:
            // Search calls no callback here and counts as going on.
            return true;
    }
    const Answer answer = Call(args);
    // Missing and failed callbacks stop either way; a non-boolean answer goes on under lenient
    // rules but stops under strict ones, where Invoke has flagged it.
    return answer == Answer::True || (answer == Answer::Other && !RulesOf(work_).strictAnswers);
}

bool ProgressPresenter::ToStatusDialog(const ProgressReport& report, const std::string& statusText) {
    const int percent = ProgressPercent(report.done, report.total);
    DialogLines lines;
    switch (work_) {
        case ProgressWork::Download:
        case ProgressWork::ServerFile: {
            const std::string title = Text("MSG_DOWNLOADING", "Downloading");
            const std::string status = Format("%s %s %s %s (%0.2f %s)", Text("MSG_SAVING", "Saving").c_str(),
                                              item_.c_str(), Text("MSG_FROM", "from").c_str(), from_.c_str(),
                                              report.rate, Text("MSG_KB_PER_SEC", "KB/Sec").c_str());
            // A status message from the work replaces the time-left line; otherwise the line is
            // built from the time-left text and the size done out of total.
            const std::string message =
                !statusText.empty() ? statusText
                                    : Text("MSG_ESTIMATED_TIME_LEFT", "Estimated time left") + " " +
                                          report.timeLeftText + " (" +
                                          SizeProgressText(report.done, report.total, SizeUnits(L_, RulesOf(work_).englishTexts)) + ")";
            return ShowInStatusDialog({&title, &status, &message, true, static_cast<lua_Number>(percent)});
        }
        case ProgressWork::SizeQuery: {
            const std::string title = Text("MSG_QUERYING_INTERNET", "Querying Internet");
            const std::string status = Format("%s %s %s %s", Text("MSG_READING", "Reading").c_str(), item_.c_str(),
                                              Text("MSG_FROM", "from").c_str(), from_.c_str());
            // The meter is set, but always to 0.
            return ShowInStatusDialog({&title, &status, &statusText, true, 0});
        }
        case ProgressWork::Copy:
        case ProgressWork::Install: {
            const std::string toLine =
                Text("MSG_TO_CAP", "To") + ": " + AbbreviatePath(item_, kStatusPathWidth);
            const std::string fromLine =
                Text("MSG_FROM_CAP", "From") + ": " + AbbreviatePath(from_, kStatusPathWidth);
            return ShowInStatusDialog({&title_, &toLine, &fromLine, true, static_cast<lua_Number>(percent)});
        }
        case ProgressWork::Delete:
            // Delete has no status line, and the source path goes into the message without
            // abbreviation.
            return ShowInStatusDialog({&title_, nullptr, &from_, true, static_cast<lua_Number>(percent)});
        case ProgressWork::Search:
            break;
    }
    return true;
}

ProgressPresenter::Answer ProgressPresenter::Call(int args) {
    // If the registry slot holds no function, the prepared arguments are dropped with it and the
    // work stops with the not-found code.
    lua_rawgeti(L_, LUA_REGISTRYINDEX, callbackRef_);
    if (!lua_isfunction(L_, -1)) {
        lua_pop(L_, args + 1);
        code = err::kErrCallBackFunctionNotFound;
        return Answer::Missing;
    }
    // Moves the function beneath its arguments, as lua_pcall expects: with 4 arguments it goes
    // from the top to index -5.
    lua_insert(L_, -(args + 1));
    return Invoke(args);
}

// Expects the function below its `args` arguments on the stack.
ProgressPresenter::Answer ProgressPresenter::Invoke(int args) {
    const bool strict = RulesOf(work_).strictAnswers;
    if (lua_pcall(L_, args, 1, 0) != 0) {
        // Strict rules accept only a real string as the message, while lenient ones also convert a
        // number; anything else reports an empty text.
        const char* message = (strict ? lua_type(L_, -1) == LUA_TSTRING : lua_isstring(L_, -1) != 0)
                                  ? lua_tostring(L_, -1)
                                  : "";
        const std::string text = message;
        lua_pop(L_, 1);
        ReportCallbackError(L_, text);
        code = err::kErrCallBackFunctionGeneratedError;
        return Answer::Failed;
    }
    const int type = lua_type(L_, -1);
    const bool truth = lua_toboolean(L_, -1) != 0;
    lua_pop(L_, 1);
    // Under strict rules a non-boolean answer is only flagged here; the argument error is raised
    // when the owner calls RaiseIfNonBooleanAnswer.
    if (type != LUA_TBOOLEAN) {
        if (strict) nonBooleanAnswer_ = true;
        return Answer::Other;
    }
    if (truth) return Answer::True;
    // A false answer stops with the work's own stop code under strict rules, and as a user abort
    // otherwise.
    code = strict ? stopCode_ : err::kErrUserAbortedOperation;
    return Answer::False;
}

// Unlike Call, the function comes from a stack index, not the registry. Only a boolean true goes
// on, so a non-boolean answer stops here whatever the rules.
bool ProgressPresenter::Continue(int index, int args) {
    lua_pushvalue(L_, index);
    lua_insert(L_, -(args + 1));
    return Invoke(args) == Answer::True;
}

bool ProgressPresenter::Ask(int index, int args, bool& answer) {
    lua_pushvalue(L_, index);
    lua_insert(L_, -(args + 1));
    // A false answer here is the script's choice, not a stop.
    const int codeBefore = code;
    const Answer outcome = Invoke(args);
    // Restoring code means a false answer leaves no stop code behind. The result tells whether a
    // boolean answer arrived at all; errors and non-booleans give false.
    if (outcome == Answer::False) code = codeBefore;
    answer = outcome == Answer::True;
    return outcome == Answer::True || outcome == Answer::False;
}

void ProgressPresenter::RaiseIfNonBooleanAnswer() {
    if (!nonBooleanAnswer_) return;
    // The argument check raises "Argument -1 must be of type boolean.".
    lua_pushnil(L_);
    CheckBoolean(L_, -1);
}

bool ProgressPresenter::StatusDialogShown() {
    Session* session = SessionOf(L_);
    if (!session || !session->statusDialogShown) return false;
    // A cancel left over from an earlier operation must not stop this one.
    if (!reportedToStatusDialog_) {
        reportedToStatusDialog_ = true;
        session->statusDialog.SetCancelled(false);
    }
    return true;
}

bool ProgressPresenter::ShowSearching(const std::string& folder) {
    // Without a shown dialog, searching just goes on; the folder gets the wider search width and
    // no meter.
    if (!StatusDialogShown()) return true;
    const std::string shown = AbbreviatePath(folder, kSearchPathWidth);
    return ShowInStatusDialog({&title_, nullptr, &shown, false, 0});
}

bool ProgressPresenter::ShowInStatusDialog(const DialogLines& lines) {
    // Each line is set only when given, so a null field leaves that dialog text unchanged; the
    // cancel check always runs.
    if (lines.title) CallStatusDialog("SetTitle", lines.title, nullptr, nullptr);
    if (lines.statusText) CallStatusDialog("SetStatusText", lines.statusText, nullptr, nullptr);
    if (lines.message) CallStatusDialog("SetMessage", lines.message, nullptr, nullptr);
    if (lines.hasMeter) CallStatusDialog("SetMeterPos", nullptr, &lines.meter, nullptr);
    bool cancelled = false;
    CallStatusDialog("IsCancelled", nullptr, nullptr, &cancelled);
    // A cancel in the dialog stops the work with its own stop code.
    if (cancelled) code = stopCode_;
    return !cancelled;
}

// The dialog is a courtesy: a missing or failing function is not the work's failure.
void ProgressPresenter::CallStatusDialog(const char* function, const std::string* text, const lua_Number* number,
                                         bool* answer) {
    const WorkRules rules = RulesOf(work_);
    // The saved top lets the final settop drop the table, the function and any result, whichever
    // path was taken.
    const int top = lua_gettop(L_);
    lua_getglobal(L_, "StatusDlg");
    if (lua_istable(L_, -1)) {
        lua_getfield(L_, -1, function);
        if (lua_isfunction(L_, -1)) {
            int args = 0;
            if (text) {
                lua_pushlstring(L_, text->data(), text->size());
                ++args;
            }
            if (number) {
                lua_pushnumber(L_, *number);
                ++args;
            }
            if (lua_pcall(L_, args, 1, 0) != 0) {
                // Errors are reported only when the rules ask for it; otherwise they are dropped
                // and *answer keeps its value.
                if (rules.reportsDialogErrors)
                    ReportCallbackError(L_, lua_isstring(L_, -1) ? lua_tostring(L_, -1) : "");
            } else if (answer) {
                *answer = rules.strictAnswers ? lua_type(L_, -1) == LUA_TBOOLEAN && lua_toboolean(L_, -1)
                                              : lua_toboolean(L_, -1) != 0;
            }
        }
    }
    lua_settop(L_, top);
}

}  // namespace nb
