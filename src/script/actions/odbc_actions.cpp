// ODBC: installing drivers and configuring data sources through the ODBC
// installer library, loaded for each action.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <optional>
#include <string>

#include "core/system/odbc_text.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "sys/handle.h"

namespace nb {

namespace {

using ConfigDataSourceFn = BOOL(WINAPI*)(HWND, WORD, LPCSTR, LPCSTR);
using InstallDriverExFn = BOOL(WINAPI*)(LPCSTR, LPCSTR, LPSTR, WORD, WORD*, WORD, LPDWORD);
using InstallDriverManagerFn = BOOL(WINAPI*)(LPSTR, WORD, WORD*);
using RemoveDriverFn = BOOL(WINAPI*)(LPCSTR, BOOL, LPDWORD);
using RemoveDriverManagerFn = BOOL(WINAPI*)(LPDWORD);
using InstallerErrorFn = SHORT(WINAPI*)(WORD, DWORD*, LPSTR, WORD, WORD*);

// MAX_PATH; the path arrays are one byte longer and the installer is told only this size, so their
// final zero byte stays.
constexpr WORD kPathBuffer = 260;
constexpr WORD kRequestComplete = 2;  // ODBC_INSTALL_COMPLETE
// The ODBC values SQL_SUCCESS and SQL_SUCCESS_WITH_INFO; SQLInstallerError's status counts as
// usable only as one of these.
constexpr SHORT kSqlSuccess = 0, kSqlSuccessWithInfo = 1;

// The library for one action: `code` tells why a function is missing.
class OdbcInstaller {
public:
    // LOAD_LIBRARY_SEARCH_SYSTEM32 limits the search to the system directory.
    OdbcInstaller() : library_(::LoadLibraryExA("odbccp32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        // Windows versions that do not support that flag reject it with ERROR_INVALID_PARAMETER;
        // only then is the plain search order used.
        if (!library_ && ::GetLastError() == ERROR_INVALID_PARAMETER) library_.reset(::LoadLibraryA("odbccp32.dll"));
        // With no library, `code` holds the load failure and Find returns null, so the action
        // reports that code without calling the installer.
        if (!library_) code = err::kErrOdbcDllLoadFailed;
    }

    // GetProcAddress returns a FARPROC; the cast through void* gives the requested signature Fn,
    // which must match the export. The load failure code is kept when there is no library.
    template <typename Fn>
    Fn Find(const char* name) {
        if (!library_) return nullptr;
        Fn function = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(library_.get(), name)));
        if (!function) code = err::kErrOdbcGetProcFailed;
        return function;
    }

    // The code of a failure the installer reported: its first error record.
    int FailureCode() {
        // Asks for error record 1 only; if SQLInstallerError itself is missing or fails, the
        // general ODBC code is reported instead.
        auto installerError = Find<InstallerErrorFn>("SQLInstallerError");
        if (!installerError) return err::kErrOdbcGeneral;
        DWORD number = 0;
        char message[kOdbcTextLimit + 1] = {};
        WORD length = 0;
        // The size passed is one less than the array, so the zero already at its end stays.
        const SHORT status = installerError(1, &number, message, sizeof(message) - 1, &length);
        if (status != kSqlSuccess && status != kSqlSuccessWithInfo) return err::kErrOdbcGeneral;
        // Only the installer's error number is used; OdbcInstallerErrorCode maps it to a script
        // code.
        return OdbcInstallerErrorCode(static_cast<long>(number));
    }

    // Stays 0 unless loading, lookup or the installer's own call fails; each action reports it as
    // last error.
    int code = 0;

private:
    // Held for the object's lifetime, which is one action.
    unique_hmodule library_;
};

// Reads text argument `index` as the installer's buffer; nothing (and 3501
// set through the script) when it is too long.
std::optional<std::string> OdbcArgument(lua_State* L, int index) {
    auto buffer = OdbcBuffer(CheckString(L, index));
    if (!buffer) SetLastErrorViaScript(L, err::kErrOdbcInvalidBuffLen);
    return buffer;
}

// Arguments are checked before the library is loaded: a text that is too long makes the action
// return no value, with the code already set by OdbcArgument.
int odbc_ConfigDataSource(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const auto driver = OdbcArgument(L, 1);
    if (!driver) return 0;
    const auto attributes = OdbcArgument(L, 2);
    if (!attributes) return 0;
    // The request number is cut to a WORD, the type the installer takes.
    const WORD request = static_cast<WORD>(GetUInt32(L, 3));
    OdbcInstaller installer;
    auto configure = installer.Find<ConfigDataSourceFn>("SQLConfigDataSource");
    // `configure` is null after a load or lookup failure, whose code is then reported; the call is
    // made with no parent window.
    if (configure && !configure(nullptr, request, driver->c_str(), attributes->c_str()))
        installer.code = installer.FailureCode();
    return FinishWithoutResult(L, installer.code);
}

int odbc_InstallDriver(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const auto driver = OdbcArgument(L, 1);
    // Here a name that is too long gives an empty text with code 3501 rather than no value.
    if (!driver) return FinishWithText(L, err::kErrOdbcInvalidBuffLen, "");
    OdbcInstaller installer;
    auto install = installer.Find<InstallDriverExFn>("SQLInstallDriverEx");
    char path[kPathBuffer + 1] = {};
    WORD length = 0;
    DWORD usage = 0;
    // No target path is passed, so the installer chooses the directory and writes it into `path`;
    // kRequestComplete asks for the installation to be carried out.
    if (install && !install(driver->c_str(), nullptr, path, kPathBuffer, &length, kRequestComplete, &usage))
        installer.code = installer.FailureCode();
    // The path is returned only with code 0; any failure gives an empty text.
    return FinishWithText(L, installer.code, installer.code == 0 ? std::string(path) : std::string());
}

// Takes no arguments, so there is no count check; otherwise it follows the same path pattern as
// InstallDriver.
int odbc_InstallManager(lua_State* L) {
    ResetLastErrorViaScript(L);
    OdbcInstaller installer;
    auto install = installer.Find<InstallDriverManagerFn>("SQLInstallDriverManager");
    char path[kPathBuffer + 1] = {};
    WORD length = 0;
    if (install && !install(path, kPathBuffer, &length)) installer.code = installer.FailureCode();
    return FinishWithText(L, installer.code, installer.code == 0 ? std::string(path) : std::string());
}

int odbc_UninstallDriver(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const auto driver = OdbcArgument(L, 1);
    if (!driver) return FinishWithNumber(L, err::kErrOdbcInvalidBuffLen, -1);
    // Whether the driver's data sources are removed too; defaults to false.
    const bool removeSources = OptionalBoolean(L, 2, Nil::IsValue, false);
    OdbcInstaller installer;
    auto remove = installer.Find<RemoveDriverFn>("SQLRemoveDriver");
    DWORD usage = 0;
    if (remove && !remove(driver->c_str(), removeSources ? TRUE : FALSE, &usage))
        installer.code = installer.FailureCode();
    // Success gives the usage count the installer reports after the removal; any failure gives -1.
    return FinishWithNumber(L, installer.code, installer.code == 0 ? static_cast<double>(usage) : -1.0);
}

// The driver manager counterpart of UninstallDriver: no arguments, and the usage count or -1 in
// the same way.
int odbc_UninstallManager(lua_State* L) {
    ResetLastErrorViaScript(L);
    OdbcInstaller installer;
    auto remove = installer.Find<RemoveDriverManagerFn>("SQLRemoveDriverManager");
    DWORD usage = 0;
    if (remove && !remove(&usage)) installer.code = installer.FailureCode();
    return FinishWithNumber(L, installer.code, installer.code == 0 ? static_cast<double>(usage) : -1.0);
}

// The names scripts call under ODBC; the null pair ends the list.
const luaL_Reg kOdbcActions[] = {
    {"ConfigDataSource", odbc_ConfigDataSource},
    {"InstallDriver", odbc_InstallDriver},
    {"InstallManager", odbc_InstallManager},
    {"UninstallDriver", odbc_UninstallDriver},
    {"UninstallManager", odbc_UninstallManager},
    {nullptr, nullptr},
};

}  // namespace

void RegisterOdbcActions(lua_State* L) { RegisterNamespace(L, "ODBC", kOdbcActions); }

}  // namespace nb
