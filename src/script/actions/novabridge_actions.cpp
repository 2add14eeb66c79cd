// Novabridge: the engine's own actions. This file holds the update log and the
// current language's texts; the server-file actions live elsewhere.
#include "script/actions/namespaces.h"

#include <string>

#include "project/setup_data.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"

namespace nb {

namespace {

// Stamped unless the second argument is false; no line end is added.
int nb_WriteToLogFile(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    const bool stamped = !(HasArgument(L, 2) && lua_isboolean(L, 2) && !lua_toboolean(L, 2));
    CSetupLog& log = CGlobalSetupData::Instance()->log;
    if (stamped)
        log.WriteStamped(text, true);
    else
        log.WriteRaw(text, true);
    SetLastErrorViaScript(L, 0);
    return 0;
}

int nb_GetLocalizedString(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string text = CGlobalSetupData::Instance()->languageManager.GetLocalizedString(CheckString(L, 1));
    SetLastErrorViaScript(L, 0);
    PushText(L, text);
    return 1;
}

int nb_SetLocalizedString(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string key = CheckString(L, 1);
    const std::string text = CheckString(L, 2);
    CGlobalSetupData::Instance()->languageManager.SetLocalizedString(key, text);
    SetLastErrorViaScript(L, 0);
    return 0;
}

const luaL_Reg kNovabridgeActions[] = {
    {"WriteToLogFile", nb_WriteToLogFile},
    {"GetLocalizedString", nb_GetLocalizedString},
    {"SetLocalizedString", nb_SetLocalizedString},
    {nullptr, nullptr},
};

}  // namespace

void RegisterNovabridgeActions(lua_State* L) { RegisterNamespace(L, "Novabridge", kNovabridgeActions); }

}  // namespace nb
