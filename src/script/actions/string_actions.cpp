// String: text operations with one-based positions, −1 for "not found" and
// optional case-insensitivity, plus file versions, sizes and paths. Most hand
// their work to the string library, looked up when they run.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "core/strings/file_versions.h"
#include "core/strings/formatted_size.h"
#include "core/strings/numbers.h"
#include "core/strings/path_abbreviation.h"
#include "core/strings/path_parts.h"
#include "core/strings/text_edits.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/lua_engine.h"
#include "session/session.h"

namespace nb {

namespace {

// The longest path String.MakePath joins: 260 characters are still a path,
// only a longer one is refused.
constexpr std::size_t kLongestJoinedPath = 260;

// No text longer than this can exist in the 32-bit engine; a repetition that
// would exceed it fails at once as out of memory instead of filling memory.
constexpr double kLongestRepetition = static_cast<double>(INT_MAX);

// Texts compared without regard to case are upper-cased by the system's rules
// for its code page; the length never changes, so positions stay valid.
std::string UpperCaseBySystem(std::string text) {
    if (!text.empty()) ::CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

std::string Reversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

// An action of one text argument handed to string.<function>.
int DelegateText(lua_State* L, const char* function, bool numberResult) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    PushText(L, CheckString(L, 1));
    return numberResult ? FinishWithLibraryNumber(L, "string", function, 1)
                        : FinishWithLibraryString(L, "string", function, 1);
}

int str_Asc(lua_State* L) { return DelegateText(L, "byte", true); }
int str_Length(lua_State* L) { return DelegateText(L, "len", true); }
int str_Lower(lua_State* L) { return DelegateText(L, "lower", false); }
int str_Upper(lua_State* L) { return DelegateText(L, "upper", false); }

int str_Char(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    PushIntegerArgument(L, GetNumber(L, 1));
    return FinishWithLibraryString(L, "string", "char", 1);
}

int str_Repeat(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string text = CheckString(L, 1);
    const int count = GetInteger(L, 2);
    if (count > 0 && static_cast<double>(text.size()) * count > kLongestRepetition)
        return FinishWithText(L, err::kErrFcnMemoryAllocationError, std::string());
    PushText(L, text);
    PushIntegerArgument(L, static_cast<long long>(count));
    return FinishWithLibraryString(L, "string", "rep", 2);
}

// string.sub(text, first, last) with both positions already integers.
int FinishWithSub(lua_State* L, const std::string& text, long long first, long long last) {
    PushText(L, text);
    PushIntegerArgument(L, first);
    PushIntegerArgument(L, last);
    return FinishWithLibraryString(L, "string", "sub", 3);
}

int str_Left(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    return FinishWithSub(L, text, 1, GetInteger(L, 2));
}

int str_Right(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    const long long length = static_cast<long long>(text.size());
    const long long count = GetInteger(L, 2);
    const long long start = count > length ? 0 : length - count + 1;
    return FinishWithSub(L, text, start, length);
}

int str_Mid(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const std::string text = CheckString(L, 1);
    const long long start = GetInteger(L, 2);
    const long long count = GetInteger(L, 3);
    if (count < -1) return FinishWithText(L, err::kErrStrInvalidIndex, std::string());
    return FinishWithSub(L, text, start, count == -1 ? -1 : start + count - 1);
}

// string.find(text, search, start, true), the plain search: whether it found
// the search text, and the first position when it did.
int PlainFind(lua_State* L, const std::string& text, const std::string& search, double start, bool* found,
              double* position) {
    PushText(L, text);
    PushText(L, search);
    PushIntegerArgument(L, start);
    lua_pushboolean(L, 1);
    const int code = CallLibraryFunction(L, "string", "find", 4, 1);
    if (code != kLibraryCallOk) return code;
    *found = lua_isnumber(L, -1) != 0;
    *position = *found ? lua_tonumber(L, -1) : -1.0;
    lua_pop(L, 1);
    return code;
}

int str_Find(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    std::string text = CheckString(L, 1);
    std::string search = CheckString(L, 2);
    const double start = OptionalNumber(L, 3, Nil::IsValue, 1.0);
    if (!OptionalBoolean(L, 4, Nil::IsValue, false)) {
        text = UpperCaseBySystem(text);
        search = UpperCaseBySystem(search);
    }
    bool found = false;
    double position = 0.0;
    const int code = PlainFind(L, text, search, start, &found, &position);
    return FinishWithNumber(L, code, position);
}

int str_ReverseFind(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    std::string text = CheckString(L, 1);
    std::string search = CheckString(L, 2);
    if (!OptionalBoolean(L, 3, Nil::IsValue, false)) {
        text = UpperCaseBySystem(text);
        search = UpperCaseBySystem(search);
    }
    bool found = false;
    double position = 0.0;
    const int code = PlainFind(L, Reversed(text), Reversed(search), 0.0, &found, &position);
    if (found) position = LastPositionFromReversed(text.size(), search.size(), position);
    return FinishWithNumber(L, code, position);
}

int str_Replace(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const std::string text = CheckString(L, 1);
    const std::string search = CheckString(L, 2);
    const std::string replacement = CheckString(L, 3);
    const bool caseSensitive = OptionalBoolean(L, 4, Nil::IsValue, false);
    if (caseSensitive) return FinishWithText(L, 0, ReplaceMatches(text, text, search, replacement));
    const std::string upperText = UpperCaseBySystem(text);
    return FinishWithText(L, 0, ReplaceMatches(text, upperText, UpperCaseBySystem(search), replacement));
}

int str_Concat(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string first = CheckString(L, 1);
    const std::string second = CheckString(L, 2);
    return FinishWithText(L, 0, first + second);
}

int str_Compare(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string first = CheckString(L, 1);
    const std::string second = CheckString(L, 2);
    return FinishWithNumber(L, 0, CompareBytes(first, second));
}

int str_CompareNoCase(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string first = CheckString(L, 1);
    const std::string second = CheckString(L, 2);
    return FinishWithNumber(L, 0, CompareBytes(UpperCaseBySystem(first), UpperCaseBySystem(second)));
}

int str_CompareFileVersions(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string first = CheckString(L, 1);
    const std::string second = CheckString(L, 2);
    return FinishWithNumber(L, 0, CompareFileVersions(first, second));
}

int str_ToNumber(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    return FinishWithNumber(L, 0, GetNumber(L, 1));
}

// The characters to trim: the second argument, or white space.
std::string TrimCharacters(lua_State* L) { return OptionalString(L, 2, Nil::IsAbsent, kWhiteSpaceCharacters); }

int str_TrimLeft(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    return FinishWithText(L, 0, TrimLeading(text, TrimCharacters(L)));
}

int str_TrimRight(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    return FinishWithText(L, 0, TrimTrailing(text, TrimCharacters(L)));
}

int str_GetFormattedSize(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const double bytes = GetNumber(L, 1);
    // The unit and the separator flag are read only when they have their type.
    const std::optional<double> unitNumber = IfNumber(L, 2);
    const int requested = unitNumber ? TruncateToInt(*unitNumber) : kSizeAutomatic;
    const bool separator = IfBoolean(L, 3).value_or(true);
    const SizeUnit unit = ResolveSizeUnit(bytes, requested);
    const std::string word = SessionOf(L)->LocalizedText(SizeUnitMessageId(unit));
    return FinishWithText(L, 0, FormatSizeNumber(bytes, unit, separator) + " " + word);
}

int str_AbbreviateFilePath(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string path = CheckString(L, 1);
    return FinishWithText(L, 0, AbbreviatePath(path, GetInteger(L, 2)));
}

const char kDriveKey[] = "Drive";
const char kFolderKey[] = "Folder";
const char kFilenameKey[] = "Filename";
const char kExtensionKey[] = "Extension";

void SetTextField(lua_State* L, const char* key, const std::string& value) {
    PushText(L, value);
    lua_setfield(L, -2, key);
}

// A path the system's buffers cannot hold is refused with 3001 and splits into
// four empty parts, so a script reading the parts keeps running.
int str_SplitPath(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    const bool tooLong = path.size() > kMaxPathLength;
    const PathParts parts = tooLong ? PathParts() : SplitPathParts(path);
    SetLastErrorViaScript(L, tooLong ? err::kErrStrLongPath : 0);
    lua_newtable(L);
    SetTextField(L, kDriveKey, parts.drive);
    SetTextField(L, kFolderKey, parts.folder);
    SetTextField(L, kFilenameKey, parts.fileName);
    SetTextField(L, kExtensionKey, parts.extension);
    return 1;
}

// The part a key names, or nullptr for any other key.
std::string* PartNamed(PathParts* parts, const char* key) {
    if (std::strcmp(key, kDriveKey) == 0) return &parts->drive;
    if (std::strcmp(key, kFolderKey) == 0) return &parts->folder;
    if (std::strcmp(key, kFilenameKey) == 0) return &parts->fileName;
    if (std::strcmp(key, kExtensionKey) == 0) return &parts->extension;
    return nullptr;
}

PathParts ReadPathParts(lua_State* L, int index) {
    PathParts parts;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        // Only string keys are read as text: converting a number key would
        // confuse the walk.
        std::string* part = lua_type(L, -2) == LUA_TSTRING ? PartNamed(&parts, lua_tostring(L, -2)) : nullptr;
        if (part && lua_isstring(L, -1)) {
            size_t length = 0;
            const char* value = lua_tolstring(L, -1, &length);
            part->assign(value, length);
        }
        lua_pop(L, 1);
    }
    return parts;
}

// The joined path counts with the separators the join adds.
int str_MakePath(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    CheckTable(L, 1);
    const std::string path = JoinPathParts(ReadPathParts(L, 1));
    if (path.size() > kLongestJoinedPath) return FinishWithText(L, err::kErrStrLongPath, std::string());
    return FinishWithText(L, 0, path);
}

const luaL_Reg kStringActions[] = {
    {"Asc", str_Asc},
    {"Char", str_Char},
    {"Length", str_Length},
    {"Lower", str_Lower},
    {"Upper", str_Upper},
    {"Repeat", str_Repeat},
    {"Left", str_Left},
    {"Right", str_Right},
    {"Mid", str_Mid},
    {"Find", str_Find},
    {"ReverseFind", str_ReverseFind},
    {"Replace", str_Replace},
    {"Concat", str_Concat},
    {"Compare", str_Compare},
    {"CompareNoCase", str_CompareNoCase},
    {"CompareFileVersions", str_CompareFileVersions},
    {"ToNumber", str_ToNumber},
    {"TrimLeft", str_TrimLeft},
    {"TrimRight", str_TrimRight},
    {"GetFormattedSize", str_GetFormattedSize},
    {"AbbreviateFilePath", str_AbbreviateFilePath},
    {"SplitPath", str_SplitPath},
    {"MakePath", str_MakePath},
    {nullptr, nullptr},
};

}  // namespace

void RegisterStringActions(lua_State* L) { RegisterNamespace(L, "String", kStringActions); }

}  // namespace nb
