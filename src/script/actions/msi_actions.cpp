// MSI: installing, configuring and repairing products through the Windows
// Installer. The installer's return value becomes the last error through the
// result map; "restart required" counts as success with a code of its own.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <string>

#include "core/system/msi_results.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/actions/msi_library.h"

namespace nb {

namespace {

// Calls installer function `name` of type Fn and ends the action with true
// when the installer succeeded; false with 4200/4201 without a library or
// function.
template <typename Fn, typename... Args>
int FinishWithInstallerSuccess(lua_State* L, const char* name, Args... args) {
    int code = 0;
    Fn function = InstallerFunction<Fn>(L, name, code);
    if (!function) return FinishWithBoolean(L, code, false);
    const UINT value = function(args...);
    return FinishWithBoolean(L, MsiResultCode(value), MsiSucceeded(value));
}

int msi_InstallProduct(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string package = CheckString(L, 1), commandLine = CheckString(L, 2);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(LPCSTR, LPCSTR)>(L, "MsiInstallProductA", package.c_str(),
                                                                     commandLine.c_str());
}

int msi_ReinstallProduct(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string product = CheckString(L, 1);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(LPCSTR, DWORD)>(L, "MsiReinstallProductA", product.c_str(),
                                                                    static_cast<DWORD>(GetInteger(L, 2)));
}

int msi_ConfigureProduct(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const std::string product = CheckString(L, 1);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(LPCSTR, int, int)>(L, "MsiConfigureProductA", product.c_str(),
                                                                       GetInteger(L, 2), GetInteger(L, 3));
}

int msi_ConfigureProductEx(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const std::string product = CheckString(L, 1), commandLine = OptionalString(L, 4, Nil::IsValue);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(LPCSTR, int, int, LPCSTR)>(
        L, "MsiConfigureProductExA", product.c_str(), GetInteger(L, 2), GetInteger(L, 3), commandLine.c_str());
}

int msi_ConfigureFeature(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const std::string product = CheckString(L, 1), feature = CheckString(L, 2);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(LPCSTR, LPCSTR, int)>(L, "MsiConfigureFeatureA", product.c_str(),
                                                                          feature.c_str(), GetInteger(L, 3));
}

int msi_ReinstallFeature(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const std::string product = CheckString(L, 1), feature = CheckString(L, 2);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(LPCSTR, LPCSTR, DWORD)>(
        L, "MsiReinstallFeatureA", product.c_str(), feature.c_str(), static_cast<DWORD>(GetInteger(L, 3)));
}

int msi_InstallMissingComponent(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const std::string product = CheckString(L, 1), component = CheckString(L, 2);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(LPCSTR, LPCSTR, int)>(
        L, "MsiInstallMissingComponentA", product.c_str(), component.c_str(), GetInteger(L, 3));
}

int msi_InstallMissingFile(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string product = CheckString(L, 1), file = CheckString(L, 2);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(LPCSTR, LPCSTR)>(L, "MsiInstallMissingFileA", product.c_str(),
                                                                     file.c_str());
}

int msi_ApplyPatch(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const std::string patch = CheckString(L, 1), package = CheckString(L, 2);
    const std::string commandLine = OptionalString(L, 4, Nil::IsValue);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(LPCSTR, LPCSTR, int, LPCSTR)>(
        L, "MsiApplyPatchA", patch.c_str(), package.c_str(), GetInteger(L, 3), commandLine.c_str());
}

int msi_VerifyPackage(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string package = CheckString(L, 1);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(LPCSTR)>(L, "MsiVerifyPackageA", package.c_str());
}

int msi_EnableLog(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const DWORD mode = static_cast<DWORD>(GetInteger(L, 1));
    const bool noFile = lua_isnil(L, 2);
    const std::string file = noFile ? std::string() : CheckString(L, 2);
    DWORD attributes = 0;
    if (OptionalBoolean(L, 3, Nil::IsValue, false)) attributes |= 1;  // INSTALLLOGATTRIBUTES_APPEND
    if (OptionalBoolean(L, 4, Nil::IsValue, false)) attributes |= 2;  // INSTALLLOGATTRIBUTES_FLUSHEACHLINE
    return FinishWithInstallerSuccess<UINT(WINAPI*)(DWORD, LPCSTR, DWORD)>(
        L, "MsiEnableLogA", mode, noFile ? nullptr : file.c_str(), attributes);
}

int msi_CloseHandle(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    return FinishWithInstallerSuccess<UINT(WINAPI*)(DWORD)>(L, "MsiCloseHandle", GetUInt32(L, 1));
}

// The states are the installer's own numbers, handed over as they are.
int msi_QueryProductState(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string product = CheckString(L, 1);
    int code = 0;
    auto query = InstallerFunction<int(WINAPI*)(LPCSTR)>(L, "MsiQueryProductStateA", code);
    return FinishWithNumber(L, code, query ? query(product.c_str()) : 0);
}

int msi_QueryFeatureState(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string product = CheckString(L, 1), feature = CheckString(L, 2);
    int code = 0;
    auto query = InstallerFunction<int(WINAPI*)(LPCSTR, LPCSTR)>(L, "MsiQueryFeatureStateA", code);
    if (!query) return FinishWithNil(L, code);
    return FinishWithNumber(L, 0, query(product.c_str(), feature.c_str()));
}

const luaL_Reg kMsiActions[] = {
    {"InstallProduct", msi_InstallProduct},
    {"ReinstallProduct", msi_ReinstallProduct},
    {"ConfigureProduct", msi_ConfigureProduct},
    {"ConfigureProductEx", msi_ConfigureProductEx},
    {"ConfigureFeature", msi_ConfigureFeature},
    {"ReinstallFeature", msi_ReinstallFeature},
    {"InstallMissingComponent", msi_InstallMissingComponent},
    {"InstallMissingFile", msi_InstallMissingFile},
    {"ApplyPatch", msi_ApplyPatch},
    {"VerifyPackage", msi_VerifyPackage},
    {"EnableLog", msi_EnableLog},
    {"CloseHandle", msi_CloseHandle},
    {"QueryProductState", msi_QueryProductState},
    {"QueryFeatureState", msi_QueryFeatureState},
    {nullptr, nullptr},
};

}  // namespace

void RegisterMsiActions(lua_State* L) {
    RegisterNamespace(L, "MSI", kMsiActions);
    RegisterMsiInfoActions(L);
    RegisterMsiEnumActions(L);
}

}  // namespace nb
