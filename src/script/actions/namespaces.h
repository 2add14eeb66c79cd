#pragma once
// The action namespaces and the one table that registers them in order.
#include "session/lua.h"

namespace nb {

void RegisterDebugActions(lua_State* L);
void RegisterApplicationActions(lua_State* L);
void RegisterDialogActions(lua_State* L);
void RegisterDllActions(lua_State* L);
void RegisterDriveActions(lua_State* L);
void RegisterFileActions(lua_State* L);
// Running programs and opening documents: added to the File table.
void RegisterFileRunActions(lua_State* L);
void RegisterFolderActions(lua_State* L);
// Copy, move, delete, install and find: added to the File and Folder tables.
void RegisterFileOperationActions(lua_State* L);
void RegisterIniFileActions(lua_State* L);
// MSI: one table from three files (installing, queries, enumerations).
void RegisterMsiActions(lua_State* L);
void RegisterMsiInfoActions(lua_State* L);
void RegisterMsiEnumActions(lua_State* L);
void RegisterMathActions(lua_State* L);
void RegisterRegistryActions(lua_State* L);
void RegisterShellActions(lua_State* L);
void RegisterStatusDialogActions(lua_State* L);
void RegisterSystemActions(lua_State* L);
void RegisterWindowActions(lua_State* L);
void RegisterServiceActions(lua_State* L);
void RegisterOdbcActions(lua_State* L);
void RegisterHttpActions(lua_State* L);
void RegisterFtpActions(lua_State* L);
void RegisterTextFileActions(lua_State* L);
void RegisterStringActions(lua_State* L);
void RegisterTableActions(lua_State* L);
void RegisterSessionVarActions(lua_State* L);
void RegisterScreenActions(lua_State* L);
void RegisterDlgButtonActions(lua_State* L);
void RegisterDlgStaticTextActions(lua_State* L);
void RegisterDlgRadioButtonActions(lua_State* L);
void RegisterDlgEditFieldActions(lua_State* L);
void RegisterDlgProgressBarActions(lua_State* L);
void RegisterDlgCheckBoxActions(lua_State* L);
void RegisterDlgGroupBoxActions(lua_State* L);
void RegisterDlgScrollingTextActions(lua_State* L);
void RegisterDlgComboBoxActions(lua_State* L);
void RegisterDlgListBoxActions(lua_State* L);
void RegisterNovabridgeActions(lua_State* L);
void RegisterCryptoActions(lua_State* L);
void RegisterXmlActions(lua_State* L);

// The built-in Debug.GetTraceMode, and whether it is still the one scripts
// see: then the engine reads the trace flag itself instead of calling it.
int DebugGetTraceMode(lua_State* L);
bool BuiltInTraceModeInPlace(lua_State* L);
extern const char kDebugTableKey[];
extern const char kTraceModeFunctionKey[];

// Registers every namespace, in the order scripts have always seen them.
void RegisterAllNamespaces(lua_State* L);

}  // namespace nb
