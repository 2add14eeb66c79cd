/*
 * Registers the scripting namespaces from one fixed array of name and registration-function pairs.
 * RegisterAllNamespaces walks the array front to back and calls each function with the same Lua
 * state, so a pair's position in the array alone fixes when its tables are built. A new namespace
 * is added as a pair at the place in that order where it belongs.
 */
#include "script/actions/namespaces.h"

namespace nb {

namespace {

// Pairs a name with the function that registers it; the entries' order in kOpeners is the
// registration order.
struct NamespaceOpener {
    const char* name;
    void (*open)(lua_State*);
};

// Registration order: Debug, Application, Dialog, DLL, Drive, File, Folder,
// INIFile, Math, MSI, Registry, Shell, StatusDlg, String, System, Table,
// TextFile, Window, Screen, SessionVar, the Dlg* control namespaces, Service,
// ODBC, HTTP, FTPWI, Novabridge, Crypto, XML.
const NamespaceOpener kOpeners[] = {
    {"Debug", RegisterDebugActions},
    {"Application", RegisterApplicationActions},
    {"Dialog", RegisterDialogActions},
    {"DLL", RegisterDllActions},
    {"Drive", RegisterDriveActions},
    {"File", RegisterFileActions},
    {"Folder", RegisterFolderActions},
    {"File and Folder engines", RegisterFileOperationActions},
    {"INIFile", RegisterIniFileActions},
    {"Math", RegisterMathActions},
    {"MSI", RegisterMsiActions},
    {"Registry", RegisterRegistryActions},
    {"Shell", RegisterShellActions},
    {"StatusDlg", RegisterStatusDialogActions},
    {"String", RegisterStringActions},
    {"System", RegisterSystemActions},
    {"Table", RegisterTableActions},
    {"TextFile", RegisterTextFileActions},
    {"Window", RegisterWindowActions},
    {"Screen", RegisterScreenActions},
    {"SessionVar", RegisterSessionVarActions},
    {"DlgEditField", RegisterDlgEditFieldActions},
    {"DlgStaticText", RegisterDlgStaticTextActions},
    {"DlgScrollingText", RegisterDlgScrollingTextActions},
    {"DlgRadioButton", RegisterDlgRadioButtonActions},
    {"DlgButton", RegisterDlgButtonActions},
    {"DlgComboBox", RegisterDlgComboBoxActions},
    {"DlgProgressBar", RegisterDlgProgressBarActions},
    {"DlgCheckBox", RegisterDlgCheckBoxActions},
    {"DlgListBox", RegisterDlgListBoxActions},
    {"DlgGroupBox", RegisterDlgGroupBoxActions},
    {"Service", RegisterServiceActions},
    {"ODBC", RegisterOdbcActions},
    {"HTTP", RegisterHttpActions},
    {"FTPWI", RegisterFtpActions},
    {"Novabridge", RegisterNovabridgeActions},
    {"Crypto", RegisterCryptoActions},
    {"XML", RegisterXmlActions},
};

}  // namespace

// Calls each opener in array order, so an entry can rely on tables made by earlier ones, as the
// File and Folder engines entry does: it adds to the File and Folder tables, which are registered
// before it.
void RegisterAllNamespaces(lua_State* L) {
    for (const NamespaceOpener& opener : kOpeners) opener.open(L);
}

}  // namespace nb
