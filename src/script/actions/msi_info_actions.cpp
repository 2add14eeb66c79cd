// MSI: what the Windows Installer knows about products, packages, features
// and components.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <string>
#include <vector>

#include "core/system/msi_results.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/actions/msi_library.h"
#include "script/actions/table_fields.h"

namespace nb {

namespace {

// The Win32 values ERROR_SUCCESS and ERROR_MORE_DATA; after a sizing call without a buffer the
// code accepts either one.
constexpr UINT kSuccess = 0, kMoreData = 234;
constexpr DWORD kCodeBuffer = 39;  // a braced identifier and its terminator

// A length the installer reported, as a buffer size can use it. Some
// installers report (DWORD)-1 for a value that is not there (Wine does for a
// product's user name): length + 1 would wrap to an empty buffer. No text the
// installer keeps comes near a mebibyte.
DWORD Plausible(DWORD length) { return length < (1u << 20) ? length : 0; }

// A text of unknown length: `call(buffer, &length)` is made once without a
// buffer to learn the length and again with a zero-filled buffer of the
// length plus one. Returns the installer's value of the last call made.
template <typename Call>
UINT ReadVariableText(Call call, std::string& text) {
    DWORD length = 0;
    UINT value = call(nullptr, &length);
    // The sizing call may answer with either value; any other value is a real failure, returned as
    // is with `text` left untouched.
    if (value != kSuccess && value != kMoreData) return value;
    // An implausible length such as (DWORD)-1 becomes 0, so the second call still gets a one-byte
    // buffer that holds just the terminator.
    length = Plausible(length);
    // Zero-filled so the text ends even if the installer writes nothing; a reported length of 5
    // gives six bytes, and `length` then becomes 6, the size the installer is told, terminator
    // included.
    std::vector<char> buffer(length + 1, '\0');
    length += 1;
    value = call(buffer.data(), &length);
    // Only a successful second call replaces `text`; any other result of that call is returned and
    // `text` keeps what it held. assign stops at the first zero byte.
    if (value == kSuccess) text.assign(buffer.data());
    return value;
}

// A failure becomes nil, with the installer's value turned into a script code by MsiResultCode;
// success gives the text with code 0.
int FinishWithTextOrNil(lua_State* L, UINT value, const std::string& text) {
    if (value != kSuccess) return FinishWithNil(L, MsiResultCode(value));
    return FinishWithText(L, 0, text);
}

// Each call looks the function up again through InstallerFunction, which sets `code` whenever it
// gives null; the action then gives nil with that code.
int msi_GetProductInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string product = CheckString(L, 1), property = CheckString(L, 2);
    int code = 0;
    auto get = InstallerFunction<UINT(WINAPI*)(LPCSTR, LPCSTR, LPSTR, DWORD*)>(L, "MsiGetProductInfoA", code);
    if (!get) return FinishWithNil(L, code);
    std::string text;
    // The lambda captures the argument strings by reference; both live until the action returns,
    // so their c_str pointers stay valid across both installer calls.
    const UINT value = ReadVariableText(
        [&](char* buffer, DWORD* length) { return get(product.c_str(), property.c_str(), buffer, length); }, text);
    return FinishWithTextOrNil(L, value, text);
}

// The same two-call read as GetProductInfo, keyed by patch and attribute name.
int msi_GetPatchInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string patch = CheckString(L, 1), attribute = CheckString(L, 2);
    int code = 0;
    auto get = InstallerFunction<UINT(WINAPI*)(LPCSTR, LPCSTR, LPSTR, DWORD*)>(L, "MsiGetPatchInfoA", code);
    if (!get) return FinishWithNil(L, code);
    std::string text;
    const UINT value = ReadVariableText(
        [&](char* buffer, DWORD* length) { return get(patch.c_str(), attribute.c_str(), buffer, length); }, text);
    return FinishWithTextOrNil(L, value, text);
}

// Unlike the other queries, failure here gives an empty text rather than nil, with the library
// code or the mapped installer value as last error.
int msi_GetProductCode(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string component = CheckString(L, 1);
    int code = 0;
    auto get = InstallerFunction<UINT(WINAPI*)(LPCSTR, LPSTR)>(L, "MsiGetProductCodeA", code);
    if (!get) return FinishWithText(L, code, "");
    // Zero-filled so a buffer the installer does not write reads as empty.
    char product[kCodeBuffer] = {};
    const UINT value = get(component.c_str(), product);
    return FinishWithText(L, MsiResultCode(value), value == kSuccess ? product : "");
}

// Shared body of OpenProduct and OpenPackage: Fn must take the string argument and a DWORD
// out-parameter. The handle comes back as a number with code 0, or the action gives nil with the
// mapped installer value.
template <typename Fn>
int FinishWithHandle(lua_State* L, const char* name) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string what = CheckString(L, 1);
    int code = 0;
    auto open = InstallerFunction<Fn>(L, name, code);
    if (!open) return FinishWithNil(L, code);
    DWORD handle = 0;
    const UINT value = open(what.c_str(), &handle);
    if (value != kSuccess) return FinishWithNil(L, MsiResultCode(value));
    return FinishWithNumber(L, 0, handle);
}

int msi_OpenProduct(lua_State* L) { return FinishWithHandle<UINT(WINAPI*)(LPCSTR, DWORD*)>(L, "MsiOpenProductA"); }
int msi_OpenPackage(lua_State* L) { return FinishWithHandle<UINT(WINAPI*)(LPCSTR, DWORD*)>(L, "MsiOpenPackageA"); }

// Argument 1 is a handle number such as OpenProduct or OpenPackage return; it is read as an
// unsigned 32-bit value and passed to the installer unchanged.
int msi_GetProductProperty(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const DWORD handle = GetUInt32(L, 1);
    const std::string property = CheckString(L, 2);
    int code = 0;
    auto get = InstallerFunction<UINT(WINAPI*)(DWORD, LPCSTR, LPSTR, DWORD*)>(L, "MsiGetProductPropertyA", code);
    if (!get) return FinishWithNil(L, code);
    std::string text;
    const UINT value = ReadVariableText(
        [&](char* buffer, DWORD* length) { return get(handle, property.c_str(), buffer, length); }, text);
    return FinishWithTextOrNil(L, value, text);
}

// {"InstallState", "ComponentPath"}: the state as the installer gave it; no
// path when it reports none.
template <typename Call>
int FinishWithComponentPath(lua_State* L, Call call) {
    // The first call, made without a buffer, gives both the install state, which is kept as the
    // result, and the path length.
    DWORD length = 0;
    const int state = call(nullptr, &length);
    length = Plausible(length);
    std::string path;
    // A zero or implausible length means no path: no second call is made and the table gets no
    // ComponentPath field.
    if (length > 0) {
        std::vector<char> buffer(length + 1, '\0');
        // `size` is kept apart so that `length` still holds the first call's answer for the
        // ComponentPath check below; the second call's returned state is not used.
        DWORD size = length + 1;
        call(buffer.data(), &size);
        path.assign(buffer.data());
    }
    // Last error is 0 whatever state the installer gave; scripts read the outcome from
    // InstallState.
    SetLastErrorViaScript(L, 0);
    lua_newtable(L);
    SetNumberField(L, "InstallState", state);
    if (length > 0) SetStringField(L, "ComponentPath", path);
    return 1;
}

// GetComponentPath and LocateComponent differ only in the installer function and its arguments;
// both hand the call to FinishWithComponentPath.
int msi_GetComponentPath(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string product = CheckString(L, 1), component = CheckString(L, 2);
    int code = 0;
    auto get = InstallerFunction<int(WINAPI*)(LPCSTR, LPCSTR, LPSTR, DWORD*)>(L, "MsiGetComponentPathA", code);
    if (!get) return FinishWithNil(L, code);
    return FinishWithComponentPath(
        L, [&](char* buffer, DWORD* length) { return get(product.c_str(), component.c_str(), buffer, length); });
}

int msi_LocateComponent(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string component = CheckString(L, 1);
    int code = 0;
    auto locate = InstallerFunction<int(WINAPI*)(LPCSTR, LPSTR, DWORD*)>(L, "MsiLocateComponentA", code);
    if (!locate) return FinishWithNil(L, code);
    return FinishWithComponentPath(
        L, [&](char* buffer, DWORD* length) { return locate(component.c_str(), buffer, length); });
}

// One sizing call learns all three lengths, and its return value is not checked; the state the
// script sees comes from the second call.
int msi_GetUserInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string product = CheckString(L, 1);
    int code = 0;
    using GetUserInfoFn = int(WINAPI*)(LPCSTR, LPSTR, DWORD*, LPSTR, DWORD*, LPSTR, DWORD*);
    auto get = InstallerFunction<GetUserInfoFn>(L, "MsiGetUserInfoA", code);
    if (!get) return FinishWithNil(L, code);
    DWORD lengths[3] = {};
    get(product.c_str(), nullptr, &lengths[0], nullptr, &lengths[1], nullptr, &lengths[2]);
    for (DWORD& length : lengths) length = Plausible(length);
    // Each buffer is one byte longer than its clamped length and zero-filled, so a field the
    // installer does not fill reads as empty text.
    std::vector<char> name(lengths[0] + 1, '\0'), company(lengths[1] + 1, '\0'), serial(lengths[2] + 1, '\0');
    DWORD sizes[3] = {lengths[0] + 1, lengths[1] + 1, lengths[2] + 1};
    const int state =
        get(product.c_str(), name.data(), &sizes[0], company.data(), &sizes[1], serial.data(), &sizes[2]);
    // Last error is 0 even when the state reports a failure; UserInfoState carries that.
    SetLastErrorViaScript(L, 0);
    lua_newtable(L);
    SetStringField(L, "UserName", name.data());
    SetStringField(L, "CompanyName", company.data());
    SetStringField(L, "SerialNumber", serial.data());
    SetNumberField(L, "UserInfoState", state);
    return 1;
}

// The installer's failure is reported here too: a table of empty texts with
// last error 0 would hide a feature that does not exist.
int msi_GetFeatureInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const DWORD handle = GetUInt32(L, 1);
    const std::string feature = CheckString(L, 2);
    // Argument 3 is cut to a DWORD and passed by address on both installer calls.
    DWORD attributes = static_cast<DWORD>(GetInteger(L, 3));
    int code = 0;
    using GetFeatureInfoFn = UINT(WINAPI*)(DWORD, LPCSTR, DWORD*, LPSTR, DWORD*, LPSTR, DWORD*);
    auto get = InstallerFunction<GetFeatureInfoFn>(L, "MsiGetFeatureInfoA", code);
    if (!get) return FinishWithNil(L, code);
    DWORD lengths[2] = {};
    // The sizing call: its value decides whether the filling call happens, and it is the value
    // reported when that call does not happen.
    UINT value = get(handle, feature.c_str(), &attributes, nullptr, &lengths[0], nullptr, &lengths[1]);
    for (DWORD& length : lengths) length = Plausible(length);
    std::vector<char> title(lengths[0] + 1, '\0'), description(lengths[1] + 1, '\0');
    // On any other first value the buffers stay zero-filled, so the table holds two empty texts
    // while last error carries the failure.
    if (value == kSuccess || value == kMoreData) {
        DWORD sizes[2] = {lengths[0] + 1, lengths[1] + 1};
        value = get(handle, feature.c_str(), &attributes, title.data(), &sizes[0], description.data(), &sizes[1]);
    }
    SetLastErrorViaScript(L, MsiResultCode(value));
    lua_newtable(L);
    SetStringField(L, "Title", title.data());
    SetStringField(L, "Description", description.data());
    return 1;
}

int msi_GetFeatureUsage(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string product = CheckString(L, 1), feature = CheckString(L, 2);
    int code = 0;
    auto get = InstallerFunction<UINT(WINAPI*)(LPCSTR, LPCSTR, DWORD*, WORD*)>(L, "MsiGetFeatureUsageA", code);
    if (!get) return FinishWithNil(L, code);
    // Both are read only after a successful call; a failure returns nil first.
    DWORD count = 0;
    WORD packed = 0;
    const UINT value = get(product.c_str(), feature.c_str(), &count, &packed);
    if (value != kSuccess) return FinishWithNil(L, MsiResultCode(value));
    // The installer gives the last-use date packed into one WORD; UnpackMsiUsageDate splits it
    // into the day, month and year set below.
    const MsiUsageDate date = UnpackMsiUsageDate(packed);
    SetLastErrorViaScript(L, 0);
    lua_newtable(L);
    SetNumberField(L, "UsageCount", count);
    SetNumberField(L, "Day", date.day);
    SetNumberField(L, "Month", date.month);
    SetNumberField(L, "Year", date.year);
    return 1;
}

int msi_GetShortcutTarget(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string shortcut = CheckString(L, 1);
    int code = 0;
    auto get = InstallerFunction<UINT(WINAPI*)(LPCSTR, LPSTR, LPSTR, LPSTR)>(L, "MsiGetShortcutTargetA", code);
    if (!get) return FinishWithNil(L, code);
    // Three fixed, zero-filled buffers sized by kCodeBuffer; the installer is given no sizes for
    // them.
    char product[kCodeBuffer] = {}, feature[kCodeBuffer] = {}, component[kCodeBuffer] = {};
    const UINT value = get(shortcut.c_str(), product, feature, component);
    if (value != kSuccess) return FinishWithNil(L, MsiResultCode(value));
    SetLastErrorViaScript(L, 0);
    lua_newtable(L);
    SetStringField(L, "ProductCode", product);
    SetStringField(L, "FeatureId", feature);
    SetStringField(L, "ComponentCode", component);
    return 1;
}

int msi_GetFileVersion(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string file = CheckString(L, 1);
    int code = 0;
    auto get = InstallerFunction<UINT(WINAPI*)(LPCSTR, LPSTR, DWORD*, LPSTR, DWORD*)>(L, "MsiGetFileVersionA", code);
    if (!get) return FinishWithNil(L, code);
    DWORD lengths[2] = {};
    // The sizing call for both texts at once, as in GetFeatureInfo; unlike there, a failure in
    // either call gives nil.
    UINT value = get(file.c_str(), nullptr, &lengths[0], nullptr, &lengths[1]);
    for (DWORD& length : lengths) length = Plausible(length);
    std::vector<char> version(lengths[0] + 1, '\0'), language(lengths[1] + 1, '\0');
    if (value == kSuccess || value == kMoreData) {
        DWORD sizes[2] = {lengths[0] + 1, lengths[1] + 1};
        value = get(file.c_str(), version.data(), &sizes[0], language.data(), &sizes[1]);
    }
    if (value != kSuccess) return FinishWithNil(L, MsiResultCode(value));
    SetLastErrorViaScript(L, 0);
    lua_newtable(L);
    SetStringField(L, "Version", version.data());
    SetStringField(L, "Language", language.data());
    return 1;
}

// The names scripts call under MSI; the null pair ends the list, as luaL_Reg arrays require.
const luaL_Reg kMsiInfoActions[] = {
    {"GetProductInfo", msi_GetProductInfo},
    {"GetPatchInfo", msi_GetPatchInfo},
    {"GetProductCode", msi_GetProductCode},
    {"OpenProduct", msi_OpenProduct},
    {"OpenPackage", msi_OpenPackage},
    {"GetProductProperty", msi_GetProductProperty},
    {"GetComponentPath", msi_GetComponentPath},
    {"LocateComponent", msi_LocateComponent},
    {"GetUserInfo", msi_GetUserInfo},
    {"GetFeatureInfo", msi_GetFeatureInfo},
    {"GetFeatureUsage", msi_GetFeatureUsage},
    {"GetShortcutTarget", msi_GetShortcutTarget},
    {"GetFileVersion", msi_GetFileVersion},
    {nullptr, nullptr},
};

}  // namespace

void RegisterMsiInfoActions(lua_State* L) { RegisterNamespace(L, "MSI", kMsiInfoActions); }

}  // namespace nb
