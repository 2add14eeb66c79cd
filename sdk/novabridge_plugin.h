/* Novabridge action plug-in SDK.

   An action plug-in is a 32-bit Windows library that adds namespaces of
   actions to the engine's scripts. Include this header, link the static
   library novabridge_plugin (built from novabridge_lua_api.c) and export the
   two functions below. docs/PLUGIN_SDK.md is the guide. */
#ifndef NOVABRIDGE_PLUGIN_H
#define NOVABRIDGE_PLUGIN_H

#ifdef __cplusplus
extern "C" {
#endif

/* The interpreter's C API: Lua 5.1's own headers, from the Lua 5.1 sources. */
#include "lauxlib.h"
#include "lua.h"

/* The SDK this header describes; qbPlg_GetSDKVersion returns it. */
#define NB_PLUGIN_SDK_VERSION 1

#define NB_PLUGIN_EXPORT __declspec(dllexport)

/* Called once, right after the engine loaded the library, with the engine's
   interpreter: register your namespaces here (luaL_register and its kind).
   The stack is empty when it is called and is emptied again afterwards; the
   result is ignored. An error raised here (luaL_error, a failed luaL_check…)
   fails the load: at start-up the session ends with 104. */
NB_PLUGIN_EXPORT int qbPlg_Action_RegisterActions(lua_State* L);

/* The SDK version the plug-in was built with: return NB_PLUGIN_SDK_VERSION.
   A host that demands a minimum version refuses plug-ins that report less. */
NB_PLUGIN_EXPORT int qbPlg_GetSDKVersion(void);

#ifdef __cplusplus
}
#endif

#endif
