/*
 * Tests the Application actions of a scripting session through Lua calls, checking each call's
 * result and the code Application.GetLastError reports after it. Saved values go under a per-user
 * registry key named after kTestApplication, which the fixture deletes before and after every test
 * so no value carries over. Script-running tests write scratch Lua files into the fixture's folder
 * and pass their paths as Lua long strings, so backslashes stay literal. The remaining tests cover
 * window actions without a main window, sleeping, plugin loading and the choice of update language
 * table.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"
#include "session/runtime_session_variables.h"
#include "sys/file_system.h"

namespace nb {
namespace {

using test::WriteWholeFile;

// Must match the application name the scripts pass to SaveValue and LoadValue, since
// DeleteTestValues removes the key built from it.
constexpr char kTestApplication[] = "NovabridgeEngineTests";

using test::ActionCase;

class ApplicationActions : public test::ActionFixture {
protected:
    // Deleting in the constructor clears values left by an earlier run that stopped early; the
    // destructor leaves none behind afterwards.
    ApplicationActions() { DeleteTestValues(); }
    ~ApplicationActions() override { DeleteTestValues(); }

    static void DeleteTestValues() {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\Velmorasoft\\ACData\\") + kTestApplication).c_str());
    }

    // Runs a statement and returns the last error after it.
    std::string CodeAfter(const std::string& statement) {
        // The error code is read in the same script run as the statement, so no other action
        // replaces it in between. A failing run is recorded, but the code is still returned.
        EXPECT_EQ(Run(statement + "\r\ne = Application.GetLastError()"), 0) << statement;
        return Global("e");
    }

    // A path as a Lua long string.
    static std::string Quoted(const std::string& path) { return "[[" + path + "]]"; }
};

TEST_F(ApplicationActions, SavedValuesLoadBackAndMissingOnesFail) {
    // An empty string is saved as a value and loads back as "" with code 0, unlike a value never
    // saved, which also reads "" but reports 2801.
    EXPECT_EQ(CodeAfter("Application.SaveValue('NovabridgeEngineTests', 'Colour', 'blue')"), "0");
    EXPECT_EQ(CodeAfter("Application.SaveValue('NovabridgeEngineTests', 'Empty', '')"), "0");
    // A missing value name and a missing subkey both give 2801. The backslashes, doubled once for
    // C++ and once for Lua, leave one backslash in the key name.
    const ActionCase cases[] = {
        {"Application.LoadValue('NovabridgeEngineTests', 'Colour')", "blue", 0},
        {"Application.LoadValue('NovabridgeEngineTests', 'Empty')", "", 0},
        {"Application.LoadValue('NovabridgeEngineTests', 'NeverSaved')", "", 2801},
        {"Application.LoadValue('NovabridgeEngineTests\\\\NoSuchKey', 'Colour')", "", 2801},
    };
    ExpectCases(cases);
}

TEST_F(ApplicationActions, LoadValueExpandsEnvironmentVariablesOfExpandableStrings) {
    ::SetEnvironmentVariableA("NB_TEST_EXPANSION", "expanded");
    HKEY key = nullptr;
    // The value is written with the Win32 API so it has type REG_EXPAND_SZ. sizeof text counts the
    // terminating NUL the registry string needs, and LoadValue must expand the variable set just
    // before from the process environment.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Velmorasoft\\ACData\\NovabridgeEngineTests", 0,
                                nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const char text[] = "<%NB_TEST_EXPANSION%>";
    ::RegSetValueExA(key, "Expandable", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    ::RegCloseKey(key);
    const ActionCase cases[] = {
        {"Application.LoadValue('NovabridgeEngineTests', 'Expandable')", "<expanded>", 0},
    };
    ExpectCases(cases);
}

TEST_F(ApplicationActions, WindowActionsWithoutAMainWindow) {
    // Without a main window GetWndHandle returns -1 with code 2803, while Minimize and Restore do
    // nothing and report 0. Sleep takes 0 and a negative time without error.
    const ActionCase cases[] = {
        {"Application.GetWndHandle()", "-1", 2803},
        {"Application.Minimize()", "nil", 0},
        {"Application.Restore()", "nil", 0},
        {"Application.Sleep(0)", "nil", 0},
        {"Application.Sleep(-5)", "nil", 0},
    };
    ExpectCases(cases);
}

TEST_F(ApplicationActions, SleepWaitsAtLeastTheTimeAsked) {
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(CodeAfter("Application.Sleep(50)"), "0");
    // GetTickCount values are unsigned DWORDs, so the difference stays correct across a counter
    // wrap.
    EXPECT_GE(::GetTickCount() - start, 50u);
}

// A syntax error and a runtime error both give only 2901, and a missing file gives 1000. With the
// global dofile removed, the action reports 2900 instead of running the file.
TEST_F(ApplicationActions, RunScriptFileReportsOnlyACode) {
    WriteWholeFile(folder / "good.lua", "ranFile = 'yes'\r\n");
    WriteWholeFile(folder / "syntax.lua", "this is not lua (\r\n");
    WriteWholeFile(folder / "fails.lua", "error('boom')\r\n");
    EXPECT_EQ(CodeAfter("Application.RunScriptFile(" + Quoted(folder / "good.lua") + ")"), "0");
    EXPECT_EQ(Global("ranFile"), "yes");
    EXPECT_EQ(CodeAfter("Application.RunScriptFile(" + Quoted(folder / "syntax.lua") + ")"), "2901");
    EXPECT_EQ(CodeAfter("Application.RunScriptFile(" + Quoted(folder / "fails.lua") + ")"), "2901");
    EXPECT_EQ(CodeAfter("Application.RunScriptFile(" + Quoted(folder / "missing.lua") + ")"), "1000");
    EXPECT_EQ(CodeAfter("dofile = nil\r\nApplication.RunScriptFile(" + Quoted(folder / "good.lua") + ")"), "2900");
}

TEST_F(ApplicationActions, LoadScriptOfAMissingFileFails) {
    EXPECT_EQ(CodeAfter("Application.LoadScript(" + Quoted(folder / "missing.lua") + ")"), "1000");
    WriteWholeFile(folder / "module.lua", "return 1\r\n");
    // Replacing the global require with a number makes LoadScript report 2900.
    EXPECT_EQ(CodeAfter("require = 5\r\nApplication.LoadScript(" + Quoted(folder / "module.lua") + ")"), "2900");
}

TEST_F(ApplicationActions, LoadScriptRequiresTheFileWithoutItsExtension) {
    // require reads dots in a name as folder separators.
    if (folder.Path().find('.') != std::string::npos) GTEST_SKIP() << "the scratch folder's path has a dot";
    WriteWholeFile(folder / "loaded.lua", "loadCount = (loadCount or 0) + 1\r\n");
    const std::string call = "Application.LoadScript(" + Quoted(folder / "loaded.lua") + ")";
    // With package.path set to '?.lua', require finds the full path given without its extension.
    // The second call still reports 0 but does not run the file again.
    EXPECT_EQ(CodeAfter("package.path = '?.lua'\r\n" + call), "0");
    EXPECT_EQ(CodeAfter(call), "0");
    EXPECT_EQ(Global("loadCount"), "1");  // require runs a name once
}

// Mended: require read package.path, which the session never set, and turned
// the dots of a name into folder separators; a script named by its full path
// was not found (2901), nor one in a folder whose name has a dot.
TEST_F(ApplicationActions, LoadScriptFindsFullPathsThroughTheSessionPath) {
    DefineBuiltInSessionVariables(*session);
    ASSERT_TRUE(CreateFolderPath(folder / "my.scripts"));
    WriteWholeFile(folder / "plain.lua", "plainRuns = (plainRuns or 0) + 1\r\n");
    WriteWholeFile(folder / "my.scripts\\dotted.lua", "dottedRuns = (dottedRuns or 0) + 1\r\n");
    // plain.lua is loaded twice so the counts can show the second load does not rerun it, while
    // dotted.lua is found by full path through a folder whose name has a dot.
    for (const char* name : {"plain.lua", "my.scripts\\dotted.lua", "plain.lua"})
        EXPECT_EQ(CodeAfter("Application.LoadScript(" + Quoted(folder / name) + ")"), "0") << name;
    EXPECT_EQ(Global("plainRuns"), "1");  // require runs a name once
    EXPECT_EQ(Global("dottedRuns"), "1");
    // A script that changes LUA_PATH changes where require looks, as it always did.
    WriteWholeFile(folder / "my.scripts\\module.lua", "moduleRuns = 1\r\n");
    // LUA_PATH is set by the script itself, and require('module') then resolves against it.
    ASSERT_EQ(Run("LUA_PATH = [[" + folder.Path() + "\\my.scripts\\?.lua]]\r\nrequire('module')"), 0);
    EXPECT_EQ(Global("moduleRuns"), "1");
}

TEST_F(ApplicationActions, LoadActionPluginCodes) {
    WriteWholeFile(folder / "notaplugin.dll", "not a library");
    EXPECT_EQ(CodeAfter("Application.LoadActionPlugin(" + Quoted(folder / "missing.dll") + ")"), "1000");
    // A file that exists but is not a library gives 1100, distinct from 1000 for a missing file.
    EXPECT_EQ(CodeAfter("Application.LoadActionPlugin(" + Quoted(folder / "notaplugin.dll") + ")"), "1100");
}

TEST_F(ApplicationActions, UpdateLanguageSelectsATableAndReportsItsIds) {
    CWIZLanguageFile english;
    english.language.name = "English";
    english.language.primary = 9;
    english.language.isDefault = 1;
    english.language.secondaryIds = {1};
    CWIZLanguageFile german;
    german.language.name = "German";
    german.language.primary = 7;
    german.language.secondaryIds = {2};
    session->languages = {english, german};
    // The tables are stored in the session first and SetTables gets a pointer to that copy, so
    // they must stay there for the rest of the test.
    session->languageManager.SetTables(&session->languages);

    // Primary 7 with secondary 2 matches German. Primary 12 matches no table, so the table marked
    // isDefault, English with primary 9, is chosen and reported instead.
    const ActionCase cases[] = {
        {"Application.SetUpdateLanguage(7, 2)", "nil", 0},
        {"Application.GetUpdateLanguage().Primary", "7", 0},
        {"Application.GetUpdateLanguage().Secondary", "2", 0},
        {"Application.SetUpdateLanguage(12, 1)", "nil", 0},
        {"Application.GetUpdateLanguage().Primary", "9", 0},
        {"Application.GetUpdateLanguage().Secondary", "1", 0},
    };
    ExpectCases(cases);
}

}  // namespace
}  // namespace nb
