/*
 * Keeps one InstallerLibrary for each Lua state inside a Holder userdata stored in the registry,
 * keyed by the address of kInstallerKey. FindHolder creates the holder on first use and gives its
 * metatable a __gc that runs the Holder destructor. InstallerLibraryOf loads the library only
 * while none is held, so a failed load is tried again on the next call. ReplaceInstallerLibrary
 * swaps in another library.
 */
#include "script/actions/msi_library.h"

#include <new>

namespace nb {

namespace {

// The registry key of the holder: this variable's address.
const char kInstallerKey = 0;
const char kHolderMetatable[] = "nb.InstallerLibrary";

struct Holder {
    std::unique_ptr<InstallerLibrary> library;
};

int CollectHolder(lua_State* L) {
    static_cast<Holder*>(lua_touserdata(L, 1))->~Holder();
    return 0;
}

Holder* FindHolder(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kInstallerKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    Holder* holder = static_cast<Holder*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (holder) return holder;
    // The library goes with the interpreter: the userdata's finaliser frees it.
    lua_pushlightuserdata(L, const_cast<char*>(&kInstallerKey));
    holder = new (lua_newuserdata(L, sizeof(Holder))) Holder();
    if (luaL_newmetatable(L, kHolderMetatable)) {
        lua_pushcfunction(L, CollectHolder);
        lua_setfield(L, -2, "__gc");
    }
    // The stack holds key then userdata: setting the metatable pops it, and rawset stores the
    // userdata under the key, leaving the stack as on entry.
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return holder;
}

}  // namespace

InstallerLibrary* InstallerLibraryOf(lua_State* L) {
    Holder* holder = FindHolder(L);
    if (!holder->library) holder->library = LoadWindowsInstaller();
    return holder->library.get();
}

void ReplaceInstallerLibrary(lua_State* L, std::unique_ptr<InstallerLibrary> library) {
    FindHolder(L)->library = std::move(library);
}

}  // namespace nb
