// System: dates and times, the operating system, display, memory, network
// identity and the user.
#include <windows.h>

#include <string>

#include "core/project/error_codes.h"
#include "core/system/date_time_text.h"
#include "core/system/drive_text.h"
#include "core/system/os_name.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/actions/system_actions.h"
#include "script/actions/table_fields.h"
#include "sys/handle.h"
#include "sys/lan_info.h"
#include "sys/os_version_info.h"
#include "sys/registry_engine.h"
#include "sys/user_info.h"

namespace nb {

namespace {

// Root passed to RegistryGetValue by LocalMachineText for both registration lookups.
constexpr int kRegistryLocalMachine = 3;

// The table already on the stack is the result.
int FinishWithTable(lua_State* L) {
    // Clears the script's last error only after every field has been set, so a table result always
    // comes with error 0.
    SetLastErrorViaScript(L, 0);
    return 1;
}

// The local time now in the format the argument numbers; `formatter` says
// whether it knows the number.
template <typename Formatter>
int FinishWithNowText(lua_State* L, int unknownFormat, Formatter formatter) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const int format = GetInteger(L, 1);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    std::string text;
    // An unknown format number still returns the text the formatter left, but with `unknownFormat`
    // as the script error instead of 0.
    const bool known = formatter(format, now, text);
    return FinishWithText(L, known ? 0 : unknownFormat, text);
}

int sys_GetDate(lua_State* L) {
    // Only year, month, day and weekday of the local time reach FormatDate; the time-of-day fields
    // are dropped.
    return FinishWithNowText(L, err::kErrSysUnknownDateFormat, [](int format, const SYSTEMTIME& now, std::string& text) {
        return FormatDate(format, {now.wYear, now.wMonth, now.wDay, now.wDayOfWeek}, text);
    });
}

int sys_GetTime(lua_State* L) {
    return FinishWithNowText(L, err::kErrSysUnknownTimeFormat, [](int format, const SYSTEMTIME& now, std::string& text) {
        // Seconds are the finest unit passed on; the milliseconds in SYSTEMTIME are not used.
        return FormatTime(format, {now.wHour, now.wMinute, now.wSecond}, text);
    });
}

int sys_GetOSName(lua_State* L) {
    ResetLastErrorViaScript(L);
    OSVERSIONINFOEXA info;
    bool extended = false;
    // A failed version read gives an empty string with kErrSysGetOsVersion rather than nil, unlike
    // GetOSVersionInfo.
    if (!ReadOsVersion(info, extended)) return FinishWithText(L, err::kErrSysGetOsVersion, std::string());
    // The product type exists only in the extended structure, so when ReadOsVersion reports the
    // basic one, 0 is passed in its place.
    const OsVersionNumbers numbers{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber,
                                   extended ? info.wProductType : 0};
    return FinishWithText(L, 0, OperatingSystemName(numbers));
}

int sys_GetOSVersionInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    OSVERSIONINFOEXA info;
    bool extended = false;
    if (!ReadOsVersion(info, extended)) return FinishWithNil(L, err::kErrSysGetOsVersion);
    lua_newtable(L);
    // Version numbers go out as strings, while the service pack numbers and the product type below
    // go out as numbers.
    SetStringField(L, "MajorVersion", std::to_string(info.dwMajorVersion));
    SetStringField(L, "MinorVersion", std::to_string(info.dwMinorVersion));
    SetStringField(L, "BuildNumber", std::to_string(info.dwBuildNumber));
    SetStringField(L, "PlatformId", std::to_string(info.dwPlatformId));
    SetStringField(L, "CSDVersion", info.szCSDVersion);
    // -1 marks these extended fields as unavailable when only the basic structure was read.
    SetNumberField(L, "ServicePackMajor", extended ? info.wServicePackMajor : -1);
    SetNumberField(L, "ServicePackMinor", extended ? info.wServicePackMinor : -1);
    SetNumberField(L, "ProductType", extended ? info.wProductType : -1);
    // Without the extended structure the mask is 0, so every suite flag below comes out false.
    const WORD suite = extended ? info.wSuiteMask : 0;
    const struct {
        const char* key;
        WORD bit;
    } suites[] = {
        {"BackOffice", 0x4},   {"Blade", 0x400},     {"ComputeServer", 0x4000},
        {"DataCenter", 0x80},  {"Enterprise", 0x2},  {"EmbeddedNT", 0x40},
        {"Personal", 0x200},   {"SingleUserTerminalService", 0x100},
        {"SmallBusiness", 0x1}, {"SmallBusinessRestricted", 0x20},
        {"Terminal", 0x10},    {"Communications", 0x8},
    };
    // Each suite name becomes a boolean field that is true when its bit is set in the mask.
    for (const auto& s : suites) SetBooleanField(L, s.key, (suite & s.bit) != 0);
    // These editions come from system metrics rather than from the version structure, so they are
    // filled even when only the basic structure was read.
    SetBooleanField(L, "Server2003R2", ::GetSystemMetrics(SM_SERVERR2) != 0);
    SetBooleanField(L, "XPMediaCenterEdition", ::GetSystemMetrics(SM_MEDIACENTER) != 0);
    SetBooleanField(L, "StarterEdition", ::GetSystemMetrics(SM_STARTER) != 0);
    SetBooleanField(L, "TabletPCEdition", ::GetSystemMetrics(SM_TABLETPC) != 0);
    return FinishWithTable(L);
}

int sys_GetOSProductInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    using ProductInfoFunction = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, PDWORD);
    // The product service came with version 6; older kernels do not export it.
    auto productInfo = reinterpret_cast<ProductInfoFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "GetProductInfo")));
    // Stays 0 when the export is missing, when the version read fails or when the call returns
    // FALSE; the script always gets a number and error 0.
    DWORD type = 0;
    OSVERSIONINFOEXA info;
    bool extended = false;
    // ReadOsVersion runs only once the export has been found, and the service pack numbers fall
    // back to 0 for the basic structure.
    if (productInfo && ReadOsVersion(info, extended) &&
        !productInfo(info.dwMajorVersion, info.dwMinorVersion, extended ? info.wServicePackMajor : 0,
                     extended ? info.wServicePackMinor : 0, &type))
        type = 0;
    SetLastErrorViaScript(L, 0);
    lua_pushnumber(L, type);
    return 1;
}

int sys_GetDefaultLangID(lua_State* L) {
    ResetLastErrorViaScript(L);
    const LANGID id = ::GetSystemDefaultLangID();
    // A LANGID of 0 gives nil with kErrSysUnknownLangId.
    if (id == 0) return FinishWithNil(L, err::kErrSysUnknownLangId);
    lua_newtable(L);
    // PRIMARYLANGID takes the low 10 bits and SUBLANGID the high 6, so 0x0409 gives Primary 9 and
    // Secondary 1.
    SetNumberField(L, "Primary", PRIMARYLANGID(id));
    SetNumberField(L, "Secondary", SUBLANGID(id));
    return FinishWithTable(L);
}

int sys_GetDisplayInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    // A null window asks for the DC of the whole screen; a null DC ends the call with nil.
    unique_screen_dc screen(::GetDC(nullptr));
    if (!screen) return FinishWithNil(L, err::kErrSysUnknownDisplayInfo);
    // HORZRES and VERTRES are in pixels, and BITSPIXEL is the number of bits per pixel.
    const int width = ::GetDeviceCaps(screen.get(), HORZRES);
    const int height = ::GetDeviceCaps(screen.get(), VERTRES);
    const int depth = ::GetDeviceCaps(screen.get(), BITSPIXEL);
    lua_newtable(L);
    SetNumberField(L, "Width", width);
    SetNumberField(L, "Height", height);
    SetNumberField(L, "ColorDepth", depth);
    return FinishWithTable(L);
}

int sys_GetLANInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    // There is no failure path here: a table is always returned, with error 0.
    const LanInfo info = ReadLanInfo();
    lua_newtable(L);
    SetStringField(L, "Host", info.host);
    SetStringField(L, "Domain", info.domain);
    SetStringField(L, "User", info.user);
    SetStringField(L, "IP", info.ip);
    SetStringField(L, "NIC", info.nic);
    return FinishWithTable(L);
}

int sys_GetMemoryInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx requires dwLength to be set to the structure size before the call.
    status.dwLength = sizeof status;
    ::GlobalMemoryStatusEx(&status);
    lua_newtable(L);
    // Byte counts go through WholeMegabytes, while MemoryLoad below stays the raw percentage of
    // physical memory in use.
    SetNumberField(L, "TotalRAM", WholeMegabytes(status.ullTotalPhys));
    SetNumberField(L, "TotalPageFile", WholeMegabytes(status.ullTotalPageFile));
    SetNumberField(L, "TotalVirtual", WholeMegabytes(status.ullTotalVirtual));
    SetNumberField(L, "AvailableRAM", WholeMegabytes(status.ullAvailPhys));
    SetNumberField(L, "AvailablePageFile", WholeMegabytes(status.ullAvailPageFile));
    SetNumberField(L, "AvailableVirtual", WholeMegabytes(status.ullAvailVirtual));
    SetNumberField(L, "MemoryLoad", status.dwMemoryLoad);
    return FinishWithTable(L);
}

std::string LocalMachineText(const std::string& key, const char* name) {
    std::string text;
    // A missing or unreadable value yields an empty string, so the user table always has both
    // registry fields.
    return RegistryGetValue(kRegistryLocalMachine, key, name, true, text) ? text : std::string();
}

int sys_GetUserInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    const OsVersionInfo version;
    // OsVersionInfo queries the version when it is constructed; if the query failed, the call ends
    // with nil and kErrSysRetrieveUserInfo.
    if (!version.queried) return FinishWithNil(L, err::kErrSysRetrieveUserInfo);
    // NT-family systems keep the registration values under the Windows NT key, and other systems
    // under the Windows key.
    const std::string key = version.IsNT() ? "Software\\Microsoft\\Windows NT\\CurrentVersion"
                                           : "Software\\Microsoft\\Windows\\CurrentVersion";
    // The platform and major version go to ReadAdminStatus, which also reports whether the
    // administrator holds a limited token.
    const AdminStatus admin = ReadAdminStatus(version.IsNT(), version.majorVersion);
    lua_newtable(L);
    SetStringField(L, "RegOwner", LocalMachineText(key, "RegisteredOwner"));
    SetStringField(L, "RegOrganization", LocalMachineText(key, "RegisteredOrganization"));
    SetBooleanField(L, "IsAdmin", admin.isAdmin);
    SetBooleanField(L, "IsVistaAdminLimitedToken", admin.limitedToken);
    return FinishWithTable(L);
}

int sys_Is64BitOS(lua_State* L) {
    ResetLastErrorViaScript(L);
#ifdef _WIN64
    // A 64-bit build can only run on a 64-bit system.
    const bool is64 = true;
#else
    using Wow64Function = BOOL(WINAPI*)(HANDLE, PBOOL);
    // IsWow64Process is looked up at run time; a 32-bit process counts as being on a 64-bit system
    // only when the export exists, the call succeeds and it reports WOW64.
    auto isWow64 = reinterpret_cast<Wow64Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    const bool is64 = isWow64 && isWow64(::GetCurrentProcess(), &wow64) && wow64;
#endif
    SetLastErrorViaScript(L, 0);
    lua_pushboolean(L, is64 ? 1 : 0);
    return 1;
}

// Null-terminated, as luaL_Reg arrays must be; the process actions register under the same System
// name.
const luaL_Reg kSystemInfoActions[] = {
    {"GetDate", sys_GetDate},
    {"GetTime", sys_GetTime},
    {"GetOSName", sys_GetOSName},
    {"GetOSVersionInfo", sys_GetOSVersionInfo},
    {"GetOSProductInfo", sys_GetOSProductInfo},
    {"GetDefaultLangID", sys_GetDefaultLangID},
    {"GetDisplayInfo", sys_GetDisplayInfo},
    {"GetLANInfo", sys_GetLANInfo},
    {"GetMemoryInfo", sys_GetMemoryInfo},
    {"GetUserInfo", sys_GetUserInfo},
    {"Is64BitOS", sys_Is64BitOS},
    {nullptr, nullptr},
};

}  // namespace

void RegisterSystemInfoActions(lua_State* L) { RegisterNamespace(L, "System", kSystemInfoActions); }

}  // namespace nb
