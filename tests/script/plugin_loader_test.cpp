#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"
#include "script/plugin_loader.h"
#include "sys/current_folder.h"
#include "sys/file_system.h"

namespace nb {
namespace {

using test::ActionCase;

// The library the refusing plug-in needs, built in a folder of its own.
std::string Neighbour() {
    const std::string sibling = NB_CALL_TARGET_DLL;
    return sibling.substr(0, sibling.find_last_of("\\/") + 1) + "neighbour/plugin_neighbour.dll";
}

// The sample plug-in (examples/sample_plugin) and the refusing one
// (tests/support/fixtures/refusing_plugin.c), loaded into this test program,
// which exports the interpreter's API as the engine does.
class PluginLoading : public test::ActionFixture {
protected:
    PluginLoading() {
        prelude = "SAMPLE = [[" + std::string(NB_SAMPLE_PLUGIN_DLL) + "]]\r\nREFUSING = [[" + (folder / "plugin\\refusing_plugin.dll") +
                  "]]\r\n";
    }
    // The refusing plug-in in a folder of its own, with or without the library it needs.
    void PlaceRefusingPlugin(bool withNeighbour) {
        ::CreateDirectoryA((folder / "plugin").c_str(), nullptr);
        ASSERT_TRUE(::CopyFileA(NB_REFUSING_PLUGIN_DLL, (folder / "plugin\\refusing_plugin.dll").c_str(), FALSE));
        if (withNeighbour) {
            ASSERT_TRUE(::CopyFileA(Neighbour().c_str(), (folder / "plugin\\plugin_neighbour.dll").c_str(), FALSE));
        }
    }
};

TEST_F(PluginLoading, TheSampleRegistersANamespaceScriptsCall) {
    const ActionCase cases[] = {
        {"Application.LoadActionPlugin(SAMPLE)", "nil", 0},
        {"Sample.Add(40, 2)", "42", 0},
        {"Sample.Greet('World')", "Hello, World!", 0},
        {"Sample.Add(Sample.Add(1, 2), '4')", "7", 0},
        // The same path in other letters is the plug-in already loaded: nothing registers again.
        {"Sample.Add == nil", "false", 0},
    };
    ExpectCases(cases);
    ASSERT_EQ(Run("Sample = nil\r\nApplication.LoadActionPlugin(string.upper(SAMPLE))\r\n"
                  "r = tostring(Sample) .. ' ' .. Application.GetLastError()"),
              0);
    EXPECT_EQ(Global("r"), "nil 0");
    EXPECT_EQ(ScriptEngineOf(L())->plugins.Modules().size(), 1u);
}

// A plug-in's argument errors, and errors of scripts it calls, travel through
// its frames to the script like the engine's own and the session goes on.
TEST_F(PluginLoading, ErrorsRaisedInsideAPluginReachTheScript) {
    PlaceRefusingPlugin(true);
    // A plug-in's own functions leave the last error alone: start from 0.
    ASSERT_EQ(Run("Application.LoadActionPlugin(SAMPLE)\r\nApplication.LoadActionPlugin(REFUSING)\r\n"
                  "Application.ResetLastError()"),
              0);
    EXPECT_EQ(Run("Sample.Add('x', 1)"), 1);
    EXPECT_TRUE(LogHas("bad argument #1 to 'Add' (number expected, got string)")) << LogText();
    EXPECT_EQ(Run("HalfDone.Call(function() error('from the inner script') end)"), 1);
    EXPECT_TRUE(LogHas("from the inner script")) << LogText();
    const ActionCase cases[] = {
        // The position is the script's that called Add, as for the engine's own functions.
        {"HalfDone.Protected(function() Sample.Add({}) end)",
         "[string \"--@@Client Script...\"]:4: bad argument #1 to 'Add' (number expected, got table)", 0},
        {"select(2, pcall(HalfDone.Call, function() return HalfDone.Call(function() error('deep', 0) end) end))",
         "deep", 0},
        {"HalfDone.Call(function() return Sample.Greet('again') end)", "Hello, again!", 0},
        {"select(2, pcall(Sample.Greet))", "bad argument #1 to '?' (string expected, got no value)", 0},
    };
    ExpectCases(cases);
}

TEST_F(PluginLoading, ARegistrationThatRaisesIsReportedAndItsFunctionsStay) {
    PlaceRefusingPlugin(true);
    // The plug-in's neighbour is found beside it, with another current folder.
    const std::string previous = CurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(folder.Path()));
    Expect("Application.LoadActionPlugin(REFUSING)", "nil", 1100);
    SetCurrentFolder(previous);
    // A plug-in's function leaves the last error as it was.
    Expect("HalfDone.Difference(50, 8)", "42", 1100);
    EXPECT_EQ(ScriptEngineOf(L())->plugins.Modules().size(), 1u);

    PluginLoader loader;
    loader.SetState(L());
    EXPECT_EQ(loader.Load(folder / "plugin\\refusing_plugin.dll"), kPluginRegistrationFailed);
    EXPECT_NE(loader.LastError().find("refused by design"), std::string::npos) << loader.LastError();
    EXPECT_EQ(lua_gettop(L()), 0);
}

// Only the plug-in's own folder serves its dependencies: a copy in the current
// folder does not.
TEST_F(PluginLoading, TheCurrentFolderServesNoDependency) {
    PlaceRefusingPlugin(false);
    ASSERT_TRUE(::CopyFileA(Neighbour().c_str(), (folder / "plugin_neighbour.dll").c_str(), FALSE));
    const std::string previous = CurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(folder.Path()));
    PluginLoader loader;
    loader.SetState(L());
    EXPECT_EQ(loader.Load(folder / "plugin\\refusing_plugin.dll"), kPluginLibraryFailed);
    SetCurrentFolder(previous);
}

TEST_F(PluginLoading, ResultsOfTheLoader) {
    test::WriteWholeFile(folder / "text.dll", "not a library");
    struct Case {
        int minimumSdkVersion;
        std::string path;
        int result;
    } cases[] = {
        {-1, "", kPluginFileMissing},
        {-1, folder / "absent.dll", kPluginFileMissing},
        {-1, folder / "text.dll", kPluginLibraryFailed},
        {-1, NB_CALL_TARGET_DLL, kPluginExportMissing},
        {1, NB_SAMPLE_PLUGIN_DLL, kPluginLoaded},
        {2, NB_SAMPLE_PLUGIN_DLL, kPluginVersionTooOld},
    };
    for (const Case& c : cases) {
        PluginLoader loader(c.minimumSdkVersion);
        loader.SetState(L());
        EXPECT_EQ(loader.Load(c.path), c.result) << c.path << " " << c.minimumSdkVersion;
        EXPECT_EQ(loader.Modules().size(), c.result == kPluginLoaded ? 1u : 0u) << c.path;
    }
}

}  // namespace
}  // namespace nb
