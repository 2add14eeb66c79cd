// FTPWI: FTP downloads and sizes through the transfer engine.
#include "script/actions/namespaces.h"

#include "script/action_frame.h"

namespace nb {

namespace {

const luaL_Reg kFtpActions[] = {
    {nullptr, nullptr},
};

}  // namespace

void RegisterFtpActions(lua_State* L) { RegisterNamespace(L, "FTPWI", kFtpActions); }

}  // namespace nb
