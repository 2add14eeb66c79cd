#include "script/module_search.h"

#include <cstdio>

namespace nb {

namespace {

// The templates the older interpreter read: the global LUA_PATH when it is a
// text (a script may change it at any time), else package.path.
std::string SearchTemplates(lua_State* L) {
    std::string templates;
    lua_getglobal(L, "LUA_PATH");
    if (lua_type(L, -1) == LUA_TSTRING) {
        templates = lua_tostring(L, -1);
    } else {
        lua_getglobal(L, LUA_LOADLIBNAME);
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "path");
            if (lua_type(L, -1) == LUA_TSTRING) templates = lua_tostring(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return templates;
}

std::string FillTemplate(const std::string& pattern, const std::string& name) {
    std::string file;
    for (char c : pattern) {
        if (c == '?') {
            file += name;
        } else {
            file += c;
        }
    }
    return file;
}

bool Readable(const std::string& file) {
    std::FILE* handle = std::fopen(file.c_str(), "r");
    if (!handle) return false;
    std::fclose(handle);
    return true;
}

// A searcher of package.loaders: the loaded chunk, or a text that says which
// files were tried (require adds it to its message when no searcher succeeds).
int SearchVerbatim(lua_State* L) {
    const std::string name = luaL_checkstring(L, 1);
    const std::string templates = SearchTemplates(L);
    std::string tried;
    size_t start = 0;
    while (start <= templates.size()) {
        size_t end = templates.find(';', start);
        if (end == std::string::npos) end = templates.size();
        const std::string pattern = templates.substr(start, end - start);
        start = end + 1;
        if (pattern.empty()) continue;
        const std::string file = FillTemplate(pattern, name);
        if (!Readable(file)) {
            tried += "\n\tno file '" + file + "'";
            continue;
        }
        if (luaL_loadfile(L, file.c_str()) != 0) {
            const char* reason = lua_tostring(L, -1);
            return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", name.c_str(), file.c_str(),
                              reason ? reason : "");
        }
        return 1;
    }
    lua_pushlstring(L, tried.data(), tried.size());
    return 1;
}

}  // namespace

void InstallVerbatimModuleSearcher(lua_State* L) {
    lua_getglobal(L, LUA_LOADLIBNAME);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, "loaders");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 2);
        return;
    }
    // Second place: preloaded modules still come first.
    const int count = static_cast<int>(lua_objlen(L, -1));
    for (int i = count; i >= 2; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, SearchVerbatim);
    lua_rawseti(L, -2, count >= 1 ? 2 : 1);
    lua_pop(L, 2);
}

void SetModuleSearchPath(lua_State* L, const std::string& templates) {
    lua_getglobal(L, LUA_LOADLIBNAME);
    if (lua_istable(L, -1)) {
        lua_pushlstring(L, templates.data(), templates.size());
        lua_setfield(L, -2, "path");
    }
    lua_pop(L, 1);
}

}  // namespace nb
