#pragma once
// How the file actions report while an engine works: to a script function
// passed as a callback argument or, without one, to the status dialog while it
// is shown (through the script-visible StatusDlg functions). The engines only
// learn "go on" or "stop"; the outcome code is kept here.
#include <cstdint>
#include <string>

#include "core/project/error_codes.h"
#include "session/lua.h"

namespace nb {

enum class CallbackArgument { Absent, Function, NotAFunction };
// Only an argument the script left out is no callback: a nil it passed is a
// value that is not a function, like any other.
CallbackArgument ReadCallbackArgument(lua_State* L, int index);

// The text of a language message, or `fallback` when the language lacks it.
std::string LocalizedOr(lua_State* L, const char* id, const char* fallback);

class COperationProgress {
public:
    // `stopCode` is the code a false answer or a cancel leaves (0 for searches,
    // which only end). `title` heads the status dialog.
    COperationProgress(lua_State* L, std::string title, int stopCode);

    lua_State* State() const { return L_; }

    // Calls the function at argument `index` with the `args` values on top of
    // the stack, which are consumed. True when it answered true; false stops.
    bool Continue(int index, int args);
    // The same for a callback that answers a question: `answer` receives its
    // boolean; false when the call failed.
    bool Ask(int index, int args, bool& answer);

    // Whether progress goes to the status dialog (it is shown); the first
    // report to it clears its cancelled flag.
    bool StatusDialogShown();
    // Title, "To"/"From" lines, meter and the cancel question; false when cancelled.
    bool ShowTransfer(const std::string& from, const std::string& to, int percent);
    bool ShowDeleting(const std::string& path, int percent);
    bool ShowSearching(const std::string& folder);

    // 0, the stop code, err::kErrCallBackFunctionGeneratedError.
    int code = 0;
    // A callback answered something other than a boolean. The action raises
    // the argument error after the engine has stopped and let go of its files.
    bool nonBooleanAnswer = false;
    void RaiseIfNonBooleanAnswer();

private:
    enum class Outcome { True, False, Failed, NotBoolean };
    Outcome Invoke(int index, int args);
    void CallStatusDialog(const char* function, const std::string* text, const int* number, bool* answer);
    bool StatusDialogCancelled();

    lua_State* L_;
    std::string title_;
    int stopCode_;
    bool reportedToStatusDialog_ = false;
};

}  // namespace nb
