/* The interpreter's C API as the engine exports it to action plug-ins: every
   function of Lua 5.1's lua.h and lauxlib.h except those that would take over
   what the engine owns (the panic handler, the line hook, the allocator).
   The variadic lua_pushfstring and luaL_error are built on these in the
   plug-in (novabridge_lua_api.c).

   One line per function, for whoever defines the macros before including:
     NB_LUA_FUNCTION(result, name, parameters, arguments)  returns a value
     NB_LUA_PROCEDURE(name, parameters, arguments)         returns nothing
   Both may be given a "wrapped" form (NB_LUA_WRAPPED_FUNCTION,
   NB_LUA_WRAPPED_PROCEDURE) for the functions that take a C function of the
   plug-in, which the engine calls through a guard of its own; they default
   to the plain forms. No include guard: the list is meant to be expanded
   more than once. */
#ifndef NB_LUA_WRAPPED_FUNCTION
#define NB_LUA_WRAPPED_FUNCTION NB_LUA_FUNCTION
#endif
#ifndef NB_LUA_WRAPPED_PROCEDURE
/* The default expands to the name NB_LUA_PROCEDURE, which is looked up at each expansion, so it
   follows whatever plain form the includer defined. In novabridge_lua_api.c, which defines only
   the plain macros, this turns lua_pushcclosure, luaL_openlib and luaL_register into the same
   stubs that resolve on first call as the rest of the list. The #undef after the list removes this
   default, so a later inclusion either brings its own wrapped form or gets a fresh default that
   tracks its own plain macro. */
#define NB_LUA_WRAPPED_PROCEDURE NB_LUA_PROCEDURE
#endif

/* state */
NB_LUA_FUNCTION(lua_State*, lua_newstate, (lua_Alloc f, void* ud), (f, ud))
NB_LUA_PROCEDURE(lua_close, (lua_State* L), (L))
NB_LUA_FUNCTION(lua_State*, lua_newthread, (lua_State* L), (L))
/* the stack */
NB_LUA_FUNCTION(int, lua_gettop, (lua_State* L), (L))
NB_LUA_PROCEDURE(lua_settop, (lua_State* L, int idx), (L, idx))
NB_LUA_PROCEDURE(lua_pushvalue, (lua_State* L, int idx), (L, idx))
NB_LUA_PROCEDURE(lua_remove, (lua_State* L, int idx), (L, idx))
NB_LUA_PROCEDURE(lua_insert, (lua_State* L, int idx), (L, idx))
NB_LUA_PROCEDURE(lua_replace, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(int, lua_checkstack, (lua_State* L, int sz), (L, sz))
NB_LUA_PROCEDURE(lua_xmove, (lua_State* from, lua_State* to, int n), (from, to, n))
/* access */
NB_LUA_FUNCTION(int, lua_isnumber, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(int, lua_isstring, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(int, lua_iscfunction, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(int, lua_isuserdata, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(int, lua_type, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(const char*, lua_typename, (lua_State* L, int tp), (L, tp))
NB_LUA_FUNCTION(int, lua_equal, (lua_State* L, int idx1, int idx2), (L, idx1, idx2))
NB_LUA_FUNCTION(int, lua_rawequal, (lua_State* L, int idx1, int idx2), (L, idx1, idx2))
NB_LUA_FUNCTION(int, lua_lessthan, (lua_State* L, int idx1, int idx2), (L, idx1, idx2))
NB_LUA_FUNCTION(lua_Number, lua_tonumber, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(lua_Integer, lua_tointeger, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(int, lua_toboolean, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(const char*, lua_tolstring, (lua_State* L, int idx, size_t* len), (L, idx, len))
NB_LUA_FUNCTION(size_t, lua_objlen, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(lua_CFunction, lua_tocfunction, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(void*, lua_touserdata, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(lua_State*, lua_tothread, (lua_State* L, int idx), (L, idx))
NB_LUA_FUNCTION(const void*, lua_topointer, (lua_State* L, int idx), (L, idx))
/* push */
NB_LUA_PROCEDURE(lua_pushnil, (lua_State* L), (L))
NB_LUA_PROCEDURE(lua_pushnumber, (lua_State* L, lua_Number n), (L, n))
NB_LUA_PROCEDURE(lua_pushinteger, (lua_State* L, lua_Integer n), (L, n))
NB_LUA_PROCEDURE(lua_pushlstring, (lua_State* L, const char* s, size_t l), (L, s, l))
NB_LUA_PROCEDURE(lua_pushstring, (lua_State* L, const char* s), (L, s))
NB_LUA_FUNCTION(const char*, lua_pushvfstring, (lua_State* L, const char* fmt, va_list argp), (L, fmt, argp))
NB_LUA_WRAPPED_PROCEDURE(lua_pushcclosure, (lua_State* L, lua_CFunction fn, int n), (L, fn, n))
NB_LUA_PROCEDURE(lua_pushboolean, (lua_State* L, int b), (L, b))
NB_LUA_PROCEDURE(lua_pushlightuserdata, (lua_State* L, void* p), (L, p))
NB_LUA_FUNCTION(int, lua_pushthread, (lua_State* L), (L))
/* get */
NB_LUA_PROCEDURE(lua_gettable, (lua_State* L, int idx), (L, idx))
NB_LUA_PROCEDURE(lua_getfield, (lua_State* L, int idx, const char* k), (L, idx, k))
NB_LUA_PROCEDURE(lua_rawget, (lua_State* L, int idx), (L, idx))
NB_LUA_PROCEDURE(lua_rawgeti, (lua_State* L, int idx, int n), (L, idx, n))
NB_LUA_PROCEDURE(lua_createtable, (lua_State* L, int narr, int nrec), (L, narr, nrec))
NB_LUA_FUNCTION(void*, lua_newuserdata, (lua_State* L, size_t sz), (L, sz))
NB_LUA_FUNCTION(int, lua_getmetatable, (lua_State* L, int objindex), (L, objindex))
NB_LUA_PROCEDURE(lua_getfenv, (lua_State* L, int idx), (L, idx))
/* set */
NB_LUA_PROCEDURE(lua_settable, (lua_State* L, int idx), (L, idx))
NB_LUA_PROCEDURE(lua_setfield, (lua_State* L, int idx, const char* k), (L, idx, k))
NB_LUA_PROCEDURE(lua_rawset, (lua_State* L, int idx), (L, idx))
NB_LUA_PROCEDURE(lua_rawseti, (lua_State* L, int idx, int n), (L, idx, n))
NB_LUA_FUNCTION(int, lua_setmetatable, (lua_State* L, int objindex), (L, objindex))
NB_LUA_FUNCTION(int, lua_setfenv, (lua_State* L, int idx), (L, idx))
/* calls */
NB_LUA_PROCEDURE(lua_call, (lua_State* L, int nargs, int nresults), (L, nargs, nresults))
NB_LUA_FUNCTION(int, lua_pcall, (lua_State* L, int nargs, int nresults, int errfunc), (L, nargs, nresults, errfunc))
NB_LUA_WRAPPED_FUNCTION(int, lua_cpcall, (lua_State* L, lua_CFunction func, void* ud), (L, func, ud))
NB_LUA_FUNCTION(int, lua_load, (lua_State* L, lua_Reader reader, void* dt, const char* chunkname),
                (L, reader, dt, chunkname))
NB_LUA_FUNCTION(int, lua_dump, (lua_State* L, lua_Writer writer, void* data), (L, writer, data))
/* coroutines */
NB_LUA_FUNCTION(int, lua_yield, (lua_State* L, int nresults), (L, nresults))
NB_LUA_FUNCTION(int, lua_resume, (lua_State* L, int narg), (L, narg))
NB_LUA_FUNCTION(int, lua_status, (lua_State* L), (L))
/* miscellaneous */
NB_LUA_FUNCTION(int, lua_gc, (lua_State* L, int what, int data), (L, what, data))
NB_LUA_FUNCTION(int, lua_error, (lua_State* L), (L))
NB_LUA_FUNCTION(int, lua_next, (lua_State* L, int idx), (L, idx))
NB_LUA_PROCEDURE(lua_concat, (lua_State* L, int n), (L, n))
NB_LUA_FUNCTION(lua_Alloc, lua_getallocf, (lua_State* L, void** ud), (L, ud))
/* debugging (the hook belongs to the engine: no lua_sethook) */
NB_LUA_FUNCTION(int, lua_getstack, (lua_State* L, int level, lua_Debug* ar), (L, level, ar))
NB_LUA_FUNCTION(int, lua_getinfo, (lua_State* L, const char* what, lua_Debug* ar), (L, what, ar))
NB_LUA_FUNCTION(const char*, lua_getlocal, (lua_State* L, const lua_Debug* ar, int n), (L, ar, n))
NB_LUA_FUNCTION(const char*, lua_setlocal, (lua_State* L, const lua_Debug* ar, int n), (L, ar, n))
NB_LUA_FUNCTION(const char*, lua_getupvalue, (lua_State* L, int funcindex, int n), (L, funcindex, n))
NB_LUA_FUNCTION(const char*, lua_setupvalue, (lua_State* L, int funcindex, int n), (L, funcindex, n))
NB_LUA_FUNCTION(lua_Hook, lua_gethook, (lua_State* L), (L))
NB_LUA_FUNCTION(int, lua_gethookmask, (lua_State* L), (L))
NB_LUA_FUNCTION(int, lua_gethookcount, (lua_State* L), (L))
/* the auxiliary library */
NB_LUA_WRAPPED_PROCEDURE(luaL_openlib, (lua_State* L, const char* libname, const luaL_Reg* l, int nup),
                         (L, libname, l, nup))
NB_LUA_WRAPPED_PROCEDURE(luaL_register, (lua_State* L, const char* libname, const luaL_Reg* l), (L, libname, l))
NB_LUA_FUNCTION(int, luaL_getmetafield, (lua_State* L, int obj, const char* e), (L, obj, e))
NB_LUA_FUNCTION(int, luaL_callmeta, (lua_State* L, int obj, const char* e), (L, obj, e))
NB_LUA_FUNCTION(int, luaL_typerror, (lua_State* L, int narg, const char* tname), (L, narg, tname))
NB_LUA_FUNCTION(int, luaL_argerror, (lua_State* L, int numarg, const char* extramsg), (L, numarg, extramsg))
NB_LUA_FUNCTION(const char*, luaL_checklstring, (lua_State* L, int numArg, size_t* l), (L, numArg, l))
NB_LUA_FUNCTION(const char*, luaL_optlstring, (lua_State* L, int numArg, const char* def, size_t* l),
                (L, numArg, def, l))
NB_LUA_FUNCTION(lua_Number, luaL_checknumber, (lua_State* L, int numArg), (L, numArg))
NB_LUA_FUNCTION(lua_Number, luaL_optnumber, (lua_State* L, int nArg, lua_Number def), (L, nArg, def))
NB_LUA_FUNCTION(lua_Integer, luaL_checkinteger, (lua_State* L, int numArg), (L, numArg))
NB_LUA_FUNCTION(lua_Integer, luaL_optinteger, (lua_State* L, int nArg, lua_Integer def), (L, nArg, def))
NB_LUA_PROCEDURE(luaL_checkstack, (lua_State* L, int sz, const char* msg), (L, sz, msg))
NB_LUA_PROCEDURE(luaL_checktype, (lua_State* L, int narg, int t), (L, narg, t))
NB_LUA_PROCEDURE(luaL_checkany, (lua_State* L, int narg), (L, narg))
NB_LUA_FUNCTION(int, luaL_newmetatable, (lua_State* L, const char* tname), (L, tname))
NB_LUA_FUNCTION(void*, luaL_checkudata, (lua_State* L, int ud, const char* tname), (L, ud, tname))
NB_LUA_PROCEDURE(luaL_where, (lua_State* L, int lvl), (L, lvl))
NB_LUA_FUNCTION(int, luaL_checkoption, (lua_State* L, int narg, const char* def, const char* const lst[]),
                (L, narg, def, lst))
NB_LUA_FUNCTION(int, luaL_ref, (lua_State* L, int t), (L, t))
NB_LUA_PROCEDURE(luaL_unref, (lua_State* L, int t, int ref), (L, t, ref))
NB_LUA_FUNCTION(int, luaL_loadfile, (lua_State* L, const char* filename), (L, filename))
NB_LUA_FUNCTION(int, luaL_loadbuffer, (lua_State* L, const char* buff, size_t sz, const char* name),
                (L, buff, sz, name))
NB_LUA_FUNCTION(int, luaL_loadstring, (lua_State* L, const char* s), (L, s))
NB_LUA_FUNCTION(lua_State*, luaL_newstate, (void), ())
NB_LUA_FUNCTION(const char*, luaL_gsub, (lua_State* L, const char* s, const char* p, const char* r), (L, s, p, r))
NB_LUA_FUNCTION(const char*, luaL_findtable, (lua_State* L, int idx, const char* fname, int szhint),
                (L, idx, fname, szhint))
NB_LUA_PROCEDURE(luaL_buffinit, (lua_State* L, luaL_Buffer* B), (L, B))
NB_LUA_FUNCTION(char*, luaL_prepbuffer, (luaL_Buffer* B), (B))
NB_LUA_PROCEDURE(luaL_addlstring, (luaL_Buffer* B, const char* s, size_t l), (B, s, l))
NB_LUA_PROCEDURE(luaL_addstring, (luaL_Buffer* B, const char* s), (B, s))
NB_LUA_PROCEDURE(luaL_addvalue, (luaL_Buffer* B), (B))
NB_LUA_PROCEDURE(luaL_pushresult, (luaL_Buffer* B), (B))

#undef NB_LUA_WRAPPED_FUNCTION
#undef NB_LUA_WRAPPED_PROCEDURE
