// INIFile: values and sections of INI files, through the system's profile
// functions. File paths are expanded with the session variables.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <string>
#include <vector>

#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "sys/ini_file_engine.h"

namespace nb {

namespace {

// The first argument as the INI file; reading needs an existing file, writing
// creates one.
bool OpenFile(lua_State* L, IniFile& file, bool mustExist) {
    return file.SetFile(ExpandedArgument(L, 1), mustExist);
}

int ini_GetValue(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    IniFile file;
    const bool opened = OpenFile(L, file, true);
    const std::string section = CheckString(L, 2);
    const std::string name = CheckString(L, 3);
    const std::string value = opened ? file.GetValue(section, name) : std::string();
    SetLastErrorViaScript(L, opened ? 0 : err::kErrSpecifiedFileNotFound);
    PushText(L, value);
    return 1;
}

int ini_SetValue(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 4);
    IniFile file;
    const bool opened = OpenFile(L, file, false);
    const std::string section = CheckString(L, 2);
    const std::string name = CheckString(L, 3);
    const std::string value = CheckString(L, 4);
    if (!opened) return FinishWithoutResult(L, err::kErrSpecifiedFileNotFound);
    return FinishWithoutResult(L, file.SetValue(section, name, value) ? 0 : err::kErrIniSetValue);
}

int ini_DeleteValue(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    IniFile file;
    const bool opened = OpenFile(L, file, true);
    const std::string section = CheckString(L, 2);
    const std::string name = CheckString(L, 3);
    if (!opened) return FinishWithoutResult(L, err::kErrSpecifiedFileNotFound);
    return FinishWithoutResult(L, file.DeleteValue(section, name) ? 0 : err::kErrIniDeleteValue);
}

int ini_DeleteSection(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    IniFile file;
    const bool opened = OpenFile(L, file, true);
    const std::string section = CheckString(L, 2);
    if (!opened) return FinishWithoutResult(L, err::kErrSpecifiedFileNotFound);
    return FinishWithoutResult(L, file.DeleteSection(section) ? 0 : err::kErrIniDeleteFile);
}

int ini_GetSectionNames(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    IniFile file;
    std::vector<std::string> names;
    const bool ok = OpenFile(L, file, true) && file.GetSectionNames(names);
    return FinishWithNameList(L, ok ? 0 : err::kErrSpecifiedFileNotFound, names);
}

int ini_GetValueNames(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    IniFile file;
    const bool opened = OpenFile(L, file, true);
    const std::string section = CheckString(L, 2);
    std::vector<std::string> names;
    const bool ok = opened && file.GetValueNames(section, names);
    return FinishWithNameList(L, ok ? 0 : err::kErrSpecifiedFileNotFound, names);
}

const luaL_Reg kIniFileActions[] = {
    {"GetValue", ini_GetValue},
    {"SetValue", ini_SetValue},
    {"DeleteValue", ini_DeleteValue},
    {"DeleteSection", ini_DeleteSection},
    {"GetSectionNames", ini_GetSectionNames},
    {"GetValueNames", ini_GetValueNames},
    {nullptr, nullptr},
};

}  // namespace

void RegisterIniFileActions(lua_State* L) { RegisterNamespace(L, "INIFile", kIniFileActions); }

}  // namespace nb
