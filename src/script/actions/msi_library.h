#pragma once
// The Windows Installer library the MSI actions call: loaded by the first
// action that needs it and kept by the interpreter, which the session closes
// when it ends. Tests may put a stand-in in its place.
#include <memory>

#include "core/project/error_codes.h"
#include "session/lua.h"
#include "sys/installer_library.h"

namespace nb {

// The library, loading it now if no action did before; null when it cannot
// be loaded (a later action tries again).
InstallerLibrary* InstallerLibraryOf(lua_State* L);
void ReplaceInstallerLibrary(lua_State* L, std::unique_ptr<InstallerLibrary> library);

// The installer function `name` as type Fn; null with `code` set to "no
// installer" (4200) or "no such function" (4201) when it cannot be had.
template <typename Fn>
Fn InstallerFunction(lua_State* L, const char* name, int& code) {
    InstallerLibrary* library = InstallerLibraryOf(L);
    if (!library) {
        code = err::kErrMsiMsinotinstalled;
        return nullptr;
    }
    Fn function = reinterpret_cast<Fn>(library->Function(name));
    if (!function) code = err::kErrMsiFunctionnotfound;
    return function;
}

}  // namespace nb
