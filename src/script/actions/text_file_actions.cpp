// TextFile: whole text files read into a string or a table of lines, and
// written from one. Paths are expanded with the session variables.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <string>
#include <vector>

#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "sys/text_file_engine.h"

namespace nb {

namespace {

int ReadCode(TextFileRead answer) {
    switch (answer) {
        case TextFileRead::Read: return 0;
        case TextFileRead::Missing: return err::kErrSpecifiedFileNotFound;
        case TextFileRead::CannotOpen: return err::kErrTxtOpeningTextfile;
        case TextFileRead::TooLarge: return err::kErrTxtFileTooLarge;
    }
    return err::kErrTxtOpeningTextfile;
}

// An existing file that cannot be opened or is too large is never written,
// with or without append.
int WriteText(const std::string& path, const std::string& text, bool append) {
    const TextFileRead answer = ProbeTextFile(path);
    if (answer == TextFileRead::CannotOpen || answer == TextFileRead::TooLarge) return ReadCode(answer);
    const bool written = append ? AppendTextFile(path, text) : ReplaceTextFile(path, text);
    return written ? 0 : err::kErrTxtSaving;
}

int txt_ReadToString(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    std::string text;
    const int code = ReadCode(ReadTextFile(path, text));
    SetLastErrorViaScript(L, code);
    PushText(L, code == 0 ? text : std::string());
    return 1;
}

int txt_ReadToTable(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    std::string text;
    const int code = ReadCode(ReadTextFile(path, text));
    SetLastErrorViaScript(L, code);
    if (code != 0) {
        lua_pushnil(L);
        return 1;
    }
    const std::vector<std::string> lines = SplitTextLines(text);
    lua_newtable(L);
    for (size_t i = 0; i < lines.size(); ++i) {
        PushText(L, lines[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int txt_WriteFromString(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string path = ExpandedArgument(L, 1);
    const std::string text = CheckString(L, 2);
    const bool append = OptionalBoolean(L, 3, Nil::IsValue, false);
    SetLastErrorViaScript(L, WriteText(path, text, append));
    return 0;
}

// Every value of the table in traversal order, each followed by CR LF (a value
// that is neither string nor number gives an empty line), with every CR and LF
// at the end of the whole text removed.
std::string JoinedLines(lua_State* L, int index) {
    std::string text;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
            lua_pushvalue(L, -1);  // converting a copy keeps lua_next's key intact
            size_t length = 0;
            const char* piece = lua_tolstring(L, -1, &length);
            text.append(piece, length);
            lua_pop(L, 1);
        }
        text += "\r\n";
        lua_pop(L, 1);
    }
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

int txt_WriteFromTable(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string path = ExpandedArgument(L, 1);
    CheckTable(L, 2);
    const bool append = OptionalBoolean(L, 3, Nil::IsValue, false);
    const std::string text = JoinedLines(L, 2);
    SetLastErrorViaScript(L, WriteText(path, text, append));
    return 0;
}

const luaL_Reg kTextFileActions[] = {
    {"ReadToString", txt_ReadToString},
    {"ReadToTable", txt_ReadToTable},
    {"WriteFromString", txt_WriteFromString},
    {"WriteFromTable", txt_WriteFromTable},
    {nullptr, nullptr},
};

}  // namespace

void RegisterTextFileActions(lua_State* L) { RegisterNamespace(L, "TextFile", kTextFileActions); }

}  // namespace nb
