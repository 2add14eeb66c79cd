/*
 * Computes the built-in session variables on each load: known folders, native 64-bit program
 * folders, system, Windows and temporary folders, registered owner and organisation, and
 * %DAOPath%, mirroring some into interpreter globals. The helpers return empty text or a fallback
 * on any failure, so a missing value leaves its variable empty instead of failing the load. Order
 * matters, because later values expand earlier ones: %SystemDrive% comes from %WindowsFolder%, and
 * the %DAOPath% fallback from %CommonFilesFolder%.
 */
#include "session/runtime_session_variables.h"

#include <windows.h>

#include "core/text/strings.h"
#include "session/session.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/special_folders.h"

namespace nb {

namespace {

// *found becomes true only when the key opens, the value is REG_SZ or REG_EXPAND_SZ, and both
// queries succeed. The first query only learns the size in bytes. REG_EXPAND_SZ text is returned
// unexpanded.
std::string RegistryText(HKEY root, const char* keyName, const char* valueName, bool* found) {
    *found = false;
    unique_hkey key;
    if (::RegOpenKeyExA(root, keyName, 0, KEY_READ, key.put()) != ERROR_SUCCESS) return std::string();
    DWORD type = 0, size = 0;
    if (::RegQueryValueExA(key.get(), valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    std::string value(size, '\0');
    if (::RegQueryValueExA(key.get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(&value[0]), &size) !=
        ERROR_SUCCESS)
        return std::string();
    // Keeps only the bytes the second query wrote, then drops any terminating nulls, whether the
    // stored value had one, several or none.
    value.resize(size);
    while (!value.empty() && value.back() == '\0') value.pop_back();
    *found = true;
    return value;
}

std::string WindowsFolderPath() {
    char buffer[MAX_PATH + 1] = {};
    UINT length = ::GetWindowsDirectoryA(buffer, MAX_PATH);
    return length == 0 || length > MAX_PATH ? std::string() : TrimRightChars(buffer, "\\");
}

// Under WOW64 the 32-bit folder functions answer "Program Files (x86)"; the
// 64-bit variables must name the native folder.
std::string NativeFolderOr(const char* environmentName, const std::string& fallback) {
    char buffer[MAX_PATH + 1] = {};
    // An unset variable returns 0 and one too long for the buffer returns its required size; both
    // take the fallback, as on 32-bit Windows where ProgramW6432 is unset.
    DWORD length = ::GetEnvironmentVariableA(environmentName, buffer, MAX_PATH);
    return length == 0 || length > MAX_PATH ? fallback : std::string(buffer, length);
}

}  // namespace

void DefineBuiltInSessionVariables(Session& session) {
    SessionVariableManager& vars = session.sessionVariables;
    ScriptHost& engine = session.ScriptEngine();
    // define only sets the session variable. defineGlobal also copies the expanded value into a
    // script global, so the global holds the expansion, not the raw text.
    auto define = [&](const char* name, const std::string& value, int category = kBuiltInVariable) {
        vars.Set(name, value, category);
    };
    auto defineGlobal = [&](const char* name, const std::string& value, const char* global,
                            int category = kBuiltInVariable) {
        vars.Set(name, value, category);
        engine.SetGlobalString(global, vars.Expand(name));
    };

    // Appends ;?;?.lua to whatever LUA_PATH holds, so require also tries the bare name and
    // name.lua; when the global is unset the text begins with the separator.
    const std::string luaPath = engine.GetGlobalString("LUA_PATH") + ";?;?.lua";
    engine.SetGlobalString("LUA_PATH", luaPath);
    // The interpreter's own require reads package.path, not the global.
    engine.SetModuleSearchPath(luaPath);

    define("%ApplicationDataFolder%", SpecialFolderPath(kFolderApplicationData));
    define("%ApplicationDataFolderCommon%", SpecialFolderPath(kFolderApplicationDataCommon));
    defineGlobal("%DesktopFolder%", SpecialFolderPath(kFolderDesktop), "_DesktopFolder");
    defineGlobal("%DesktopFolderCommon%", SpecialFolderPath(kFolderDesktopCommon), "_DesktopFolderCommon");
    const struct {
        const char* name;
        SpecialFolderId folder;
    } folders[] = {
        {"%FontsFolder%", kFolderFonts},
        {"%MyDocumentsFolder%", kFolderMyDocuments},
        {"%StartFolder%", kFolderStartMenu},
        {"%StartFolderCommon%", kFolderStartMenuCommon},
        {"%StartProgramsFolder%", kFolderStartMenuPrograms},
        {"%StartProgramsFolderCommon%", kFolderStartMenuProgramsCommon},
        {"%StartupFolder%", kFolderStartup},
        {"%StartupFolderCommon%", kFolderStartupCommon},
        {"%CommonDocumentsFolder%", kFolderCommonDocuments},
        {"%MyMusicFolder%", kFolderMyMusic},
        {"%MyMusicFolderCommon%", kFolderMyMusicCommon},
        {"%MyPicturesFolder%", kFolderMyPictures},
        {"%MyPicturesFolderCommon%", kFolderMyPicturesCommon},
        {"%MyVideosFolder%", kFolderMyVideos},
        {"%MyVideosFolderCommon%", kFolderMyVideosCommon},
    };
    // Each row becomes a plain session variable with no script global.
    for (const auto& folder : folders) define(folder.name, SpecialFolderPath(folder.folder));

    const std::string programFiles = SpecialFolderPath(kFolderProgramFiles);
    const std::string commonFiles = SpecialFolderPath(kFolderCommonFiles);
    // An empty 32-bit folder stays empty for the 64-bit variable instead of taking the environment
    // value.
    const std::string programFiles64 = programFiles.empty() ? programFiles : NativeFolderOr("ProgramW6432", programFiles);
    const std::string commonFiles64 =
        commonFiles.empty() ? commonFiles : NativeFolderOr("CommonProgramW6432", commonFiles);
    define("%ProgramFilesFolder64%", programFiles64);
    // This global is set directly from the value, not through Expand as defineGlobal does.
    engine.SetGlobalString("_ProgramFilesFolder64", programFiles64);
    define("%CommonFilesFolder64%", commonFiles64);
    defineGlobal("%ProgramFilesFolder%", programFiles, "_ProgramFilesFolder");
    define("%CommonFilesFolder%", commonFiles);

    defineGlobal("%SystemFolder%", SystemFolderPath(), "_SystemFolder");
    defineGlobal("%WindowsFolder%", WindowsFolderPath(), "_WindowsFolder");
    const std::string windows = vars.Expand("%WindowsFolder%");
    // The first two characters of the Windows folder, so C:\Windows gives C:; a shorter path
    // leaves %SystemDrive% undefined.
    if (windows.size() > 1) define("%SystemDrive%", windows.substr(0, 2));
    const std::string temp = TempFolderPath();
    // Without a temporary folder the variable takes whatever %SourceFolder% expands to.
    defineGlobal("%TempFolder%", temp.empty() ? vars.Expand("%SourceFolder%") : temp, "_TempFolder");
    defineGlobal("%TempLaunchFolder%", TrimRightChars(session.tempFolder, "\\"), "_TempLaunchFolder", kRunTimeVariable);

    // Defined empty first, so both exist even when the registry holds no value.
    define("%RegOwner%", "", kRunTimeVariable);
    define("%RegOrganization%", "", kRunTimeVariable);
    // GetVersion's high bit is set on the non-NT Windows family, whose owner values sit under a
    // different key.
    const char* currentVersionKey = (::GetVersion() & 0x80000000u) ? "Software\\Microsoft\\Windows\\CurrentVersion"
                                                                     : "Software\\Microsoft\\Windows NT\\CurrentVersion";
    bool found = false;
    std::string owner = RegistryText(HKEY_LOCAL_MACHINE, currentVersionKey, "RegisteredOwner", &found);
    if (found) define("%RegOwner%", owner, kRunTimeVariable);
    // RegistryText resets found itself, so reusing the flag here is sound.
    std::string organization = RegistryText(HKEY_LOCAL_MACHINE, currentVersionKey, "RegisteredOrganization", &found);
    if (found) define("%RegOrganization%", organization, kRunTimeVariable);

    std::string dao;
    // Keys are tried in order, and the first that opens wins even when its Path value is missing;
    // dao is then empty and takes the fallback below.
    for (const char* key : {"Software\\Microsoft\\Shared Tools\\DAO360.dll", "Software\\Microsoft\\Shared Tools\\DAO350.dll",
                            "Software\\Microsoft\\Shared Tools\\DAO350", "Software\\Microsoft\\Shared Tools\\DAO"}) {
        unique_hkey probe;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, probe.put()) != ERROR_SUCCESS) continue;
        dao = RegistryText(HKEY_LOCAL_MACHINE, key, "Path", &found);
        break;
    }
    dao = TrimRightChars(dao, "\\");
    // A path naming the DLL itself is reduced to its folder, so C:\X\file.dll gives C:\X.
    if (dao.size() > 4 && EqualsNoCase(dao.substr(dao.size() - 4), ".DLL")) dao = FolderPart(dao);
    // An empty or non-existent path falls back to the folder under %CommonFilesFolder%.
    if (dao.empty() || !PathExists(dao)) dao = vars.Expand("%CommonFilesFolder%\\Microsoft Shared\\DAO");
    define("%DAOPath%", dao);

    engine.SetGlobalString("_QB_ProductID", "VQ30");
}

}  // namespace nb
