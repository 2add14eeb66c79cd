// Registry: keys and values of the Windows registry, addressed by a root-key
// number and a key path, with values carried in their text forms.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <string>
#include <vector>

#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "sys/registry_engine.h"

namespace nb {

namespace {

// Default mask for GetAccess when argument 3 is left out.
constexpr double kAllAccess = 983103;   // KEY_ALL_ACCESS

// Argument 1 is read as an integer and handed unchanged to the registry engine as the root key.
int RootArgument(lua_State* L) { return GetInteger(L, 1); }

// A table of names indexed from 1, nil when there are none or listing failed.
int FinishWithNames(lua_State* L, RegistryListResult result, const std::vector<std::string>& names, int failure) {
    // Listed gives 0, a missing key its own code, and any other result the caller's failure code,
    // so key and value listings share this mapping.
    const int code = result == RegistryListResult::Listed ? 0
                     : result == RegistryListResult::KeyMissing ? err::kErrRegNonExistantSubKey
                                                                : failure;
    return FinishWithNameList(L, code, names);
}

int reg_CreateKey(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const int root = RootArgument(L);
    const std::string key = CheckString(L, 2);
    return FinishWithoutResult(L, RegistryCreateKey(root, key) ? 0 : err::kErrRegCreateKey);
}

int reg_DeleteKey(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const int root = RootArgument(L);
    const std::string key = CheckString(L, 2);
    return FinishWithoutResult(L, RegistryDeleteKey(root, key) ? 0 : err::kErrRegDeleteKey);
}

int reg_DeleteValue(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const int root = RootArgument(L);
    const std::string key = CheckString(L, 2);
    const std::string name = CheckString(L, 3);
    return FinishWithoutResult(L, RegistryDeleteValue(root, key, name) ? 0 : err::kErrRegDeleteValue);
}

int reg_DoesKeyExist(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const int root = RootArgument(L);
    const std::string key = CheckString(L, 2);
    // The answer is a boolean with code 0, so a missing key is not an error.
    return FinishWithBoolean(L, 0, RegistryKeyExists(root, key));
}

int reg_GetAccess(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const int root = RootArgument(L);
    const std::string key = CheckString(L, 2);
    // Only a left-out argument takes the default; an explicit nil counts as passed.
    const double mask = OptionalNumber(L, 3, Nil::IsValue, kAllAccess);
    // Masks outside 0..4294967295, including negatives and NaN, are replaced by 0 before the DWORD
    // cast. For example, -1 and 5e9 both become 0.
    const bool inRange = mask >= 0 && mask <= 4294967295.0;  // NaN fails both
    return FinishWithBoolean(L, 0, RegistryHasAccess(root, key, inRange ? static_cast<DWORD>(mask) : 0));
}

int reg_GetKeyNames(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const int root = RootArgument(L);
    const std::string key = CheckString(L, 2);
    std::vector<std::string> names;
    // The engine fills names; FinishWithNames turns them into the script's table.
    const RegistryListResult result = RegistryGetKeyNames(root, key, names);
    return FinishWithNames(L, result, names, err::kErrRegGetSubKeyName);
}

int reg_GetValueNames(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const int root = RootArgument(L);
    const std::string key = CheckString(L, 2);
    std::vector<std::string> names;
    const RegistryListResult result = RegistryGetValueNames(root, key, names);
    return FinishWithNames(L, result, names, err::kErrRegGetValueName);
}

int reg_GetValue(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const int root = RootArgument(L);
    const std::string key = CheckString(L, 2);
    const std::string name = CheckString(L, 3);
    // Left out, expand is true; it is passed to RegistryGetValue as it is.
    const bool expand = OptionalBoolean(L, 4, Nil::IsValue, true);
    std::string text;
    const bool ok = RegistryGetValue(root, key, name, expand, text);
    // The code is set here because the result goes out through PushText rather than a Finish
    // helper. On failure the text is empty, so only the error code tells failure from an empty
    // value.
    SetLastErrorViaScript(L, ok ? 0 : err::kErrRegGetValueData);
    PushText(L, ok ? text : std::string());
    return 1;
}

int reg_GetValueType(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const int root = RootArgument(L);
    const std::string key = CheckString(L, 2);
    const std::string name = CheckString(L, 3);
    DWORD type = 0;
    const bool ok = RegistryGetValueType(root, key, name, type);
    SetLastErrorViaScript(L, ok ? 0 : err::kErrRegGetValueType);
    // -1 marks failure; a type read into a DWORD is never negative.
    lua_pushnumber(L, ok ? static_cast<double>(type) : -1.0);
    return 1;
}

int reg_SetValue(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 4);
    const int root = RootArgument(L);
    const std::string key = CheckString(L, 2);
    const std::string name = CheckString(L, 3);
    const std::string data = CheckString(L, 4);
    // Here a nil type, like a left-out one, means REG_SZ.
    const int type = OptionalInteger(L, 5, Nil::IsAbsent, REG_SZ);
    // A negative type fails with the set-value code without reaching the engine, so -1 never wraps
    // to a huge DWORD.
    const bool ok = type >= 0 && RegistrySetValue(root, key, name, data, static_cast<DWORD>(type));
    return FinishWithoutResult(L, ok ? 0 : err::kErrRegSetValueData);
}

// Script-visible names mapped to their handlers; the null pair ends the list for
// RegisterNamespace.
const luaL_Reg kRegistryActions[] = {
    {"CreateKey", reg_CreateKey},
    {"DeleteKey", reg_DeleteKey},
    {"DeleteValue", reg_DeleteValue},
    {"DoesKeyExist", reg_DoesKeyExist},
    {"GetAccess", reg_GetAccess},
    {"GetKeyNames", reg_GetKeyNames},
    {"GetValueNames", reg_GetValueNames},
    {"GetValue", reg_GetValue},
    {"GetValueType", reg_GetValueType},
    {"SetValue", reg_SetValue},
    {nullptr, nullptr},
};

}  // namespace

void RegisterRegistryActions(lua_State* L) { RegisterNamespace(L, "Registry", kRegistryActions); }

}  // namespace nb
