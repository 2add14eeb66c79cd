// MSI: enumerations of products, components, features and patches; the
// installer's own user interface level; its version; running its program.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <functional>
#include <string>

#include "core/system/msi_results.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/actions/msi_library.h"
#include "script/actions/table_fields.h"
#include "sys/installer_library.h"
#include "sys/program_run.h"
#include "sys/version_info.h"

namespace nb {

namespace {

constexpr UINT kSuccess = 0, kMoreData = 234, kNoMoreItems = 259;
constexpr DWORD kCodeBuffer = 39;

// Calls `item(index)` from 0 while the installer succeeds; each call pushes
// one value, stored under its index (so the keys start at 0). The table is
// made on the first item; no item leaves nil. The end of the items is no
// error; any other value is mapped, and the items found before stay.
int FinishWithEnumeration(lua_State* L, const std::function<UINT(DWORD)>& item) {
    int table = 0;
    UINT value = kSuccess;
    for (DWORD index = 0;; ++index) {
        value = item(index);
        if (value != kSuccess) break;
        if (!table) {
            lua_newtable(L);
            lua_insert(L, -2);
            table = lua_gettop(L) - 1;
        }
        lua_rawseti(L, table, static_cast<int>(index));
    }
    SetLastErrorViaScript(L, value == kNoMoreItems ? 0 : MsiResultCode(value));
    if (!table) lua_pushnil(L);
    return 1;
}

// One code per item: codes up to 38 characters and their terminator.
template <typename Call>
int FinishWithCodeList(lua_State* L, Call call) {
    return FinishWithEnumeration(L, [&](DWORD index) {
        char code[kCodeBuffer] = {};
        const UINT value = call(index, code);
        if (value == kSuccess) lua_pushstring(L, code);
        return value;
    });
}

int msi_EnumProducts(lua_State* L) {
    ResetLastErrorViaScript(L);
    int code = 0;
    auto enumerate = InstallerFunction<UINT(WINAPI*)(DWORD, LPSTR)>(L, "MsiEnumProductsA", code);
    if (!enumerate) return FinishWithNil(L, code);
    return FinishWithCodeList(L, [&](DWORD index, char* item) { return enumerate(index, item); });
}

int msi_EnumRelatedProducts(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string upgrade = CheckString(L, 1);
    int code = 0;
    auto enumerate =
        InstallerFunction<UINT(WINAPI*)(LPCSTR, DWORD, DWORD, LPSTR)>(L, "MsiEnumRelatedProductsA", code);
    if (!enumerate) return FinishWithNil(L, code);
    return FinishWithCodeList(L, [&](DWORD index, char* item) { return enumerate(upgrade.c_str(), 0, index, item); });
}

int msi_EnumComponents(lua_State* L) {
    ResetLastErrorViaScript(L);
    int code = 0;
    auto enumerate = InstallerFunction<UINT(WINAPI*)(DWORD, LPSTR)>(L, "MsiEnumComponentsA", code);
    if (!enumerate) return FinishWithNil(L, code);
    return FinishWithCodeList(L, [&](DWORD index, char* item) { return enumerate(index, item); });
}

int msi_EnumClients(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string component = CheckString(L, 1);
    int code = 0;
    auto enumerate = InstallerFunction<UINT(WINAPI*)(LPCSTR, DWORD, LPSTR)>(L, "MsiEnumClientsA", code);
    if (!enumerate) return FinishWithNil(L, code);
    return FinishWithCodeList(L, [&](DWORD index, char* item) { return enumerate(component.c_str(), index, item); });
}

int msi_EnumFeatures(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string product = CheckString(L, 1);
    int code = 0;
    auto enumerate = InstallerFunction<UINT(WINAPI*)(LPCSTR, DWORD, LPSTR, LPSTR)>(L, "MsiEnumFeaturesA", code);
    if (!enumerate) return FinishWithNil(L, code);
    return FinishWithEnumeration(L, [&](DWORD index) {
        char feature[kCodeBuffer] = {}, parent[kCodeBuffer] = {};
        const UINT value = enumerate(product.c_str(), index, feature, parent);
        if (value == kSuccess) {
            lua_newtable(L);
            SetStringField(L, "Feature", feature);
            SetStringField(L, "ParentFeature", parent);
        }
        return value;
    });
}

int msi_EnumPatches(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string product = CheckString(L, 1);
    int code = 0;
    auto enumerate = InstallerFunction<UINT(WINAPI*)(LPCSTR, DWORD, LPSTR, LPSTR, DWORD*)>(L, "MsiEnumPatchesA", code);
    if (!enumerate) return FinishWithNil(L, code);
    return FinishWithEnumeration(L, [&](DWORD index) {
        char patch[kCodeBuffer] = {};
        std::string transforms(1, '\0');
        DWORD length = 1;
        UINT value = enumerate(product.c_str(), index, patch, &transforms[0], &length);
        if (value == kMoreData) {
            transforms.assign(length + 1, '\0');
            length += 1;
            value = enumerate(product.c_str(), index, patch, &transforms[0], &length);
        }
        if (value == kSuccess) {
            lua_newtable(L);
            SetStringField(L, "PatchCode", patch);
            SetStringField(L, "TransformList", transforms.c_str());
        }
        return value;
    });
}

int msi_SetInternalUI(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const int level = GetInteger(L, 1);
    const bool withWindow = !IsLeftOut(L, 2, Nil::IsAbsent);
    HWND window = withWindow ? reinterpret_cast<HWND>(static_cast<UINT_PTR>(GetUInt32(L, 2))) : nullptr;
    int code = 0;
    auto set = InstallerFunction<int(WINAPI*)(int, HWND*)>(L, "MsiSetInternalUI", code);
    if (!set) return FinishWithNil(L, code);
    const int previous = set(level, withWindow ? &window : nullptr);
    SetLastErrorViaScript(L, 0);
    lua_newtable(L);
    SetNumberField(L, "PreviousInterface", previous);
    if (withWindow) SetNumberField(L, "PreviousWindowHandle", static_cast<double>(reinterpret_cast<UINT_PTR>(window)));
    return 1;
}

int msi_GetMSIVersion(lua_State* L) {
    ResetLastErrorViaScript(L);
    const std::string version = FileVersionText(InstallerFolder() + "\\msi.dll");
    if (version.empty()) return FinishWithNil(L, 0);
    return FinishWithText(L, 0, version);
}

int msi_RunMsiexec(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string arguments = CheckString(L, 1);
    const bool wait = OptionalBoolean(L, 2, Nil::IsValue, true);
    DWORD exitCode = 0;
    switch (RunProgram(InstallerFolder() + "\\msiexec.exe", arguments, "", SW_SHOWNORMAL, wait, exitCode)) {
    case ProgramStart::Started: return FinishWithNumber(L, 0, wait ? static_cast<double>(exitCode) : 0.0);
    case ProgramStart::ElevationRequired: return FinishWithNumber(L, err::kErrFileExecutionFailedElevation, 0);
    case ProgramStart::Failed: break;
    }
    return FinishWithNumber(L, err::kErrFileExecutionFailed, 0);
}

const luaL_Reg kMsiEnumActions[] = {
    {"EnumProducts", msi_EnumProducts},
    {"EnumRelatedProducts", msi_EnumRelatedProducts},
    {"EnumComponents", msi_EnumComponents},
    {"EnumClients", msi_EnumClients},
    {"EnumFeatures", msi_EnumFeatures},
    {"EnumPatches", msi_EnumPatches},
    {"SetInternalUI", msi_SetInternalUI},
    {"GetMSIVersion", msi_GetMSIVersion},
    {"RunMsiexec", msi_RunMsiexec},
    {nullptr, nullptr},
};

}  // namespace

void RegisterMsiEnumActions(lua_State* L) { RegisterNamespace(L, "MSI", kMsiEnumActions); }

}  // namespace nb
