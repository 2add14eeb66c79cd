// Equality from field lists: every kind of field, at every depth, takes part.
#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "core/project/project_data.h"
#include "../project/project_test_support.h"

namespace nb {
namespace {

using project_test::CTestScreen;

// A project with one record of every kind, so each row below changes one
// field of an otherwise equal copy.
ProjectData FullProject() {
    // Builds the same project on every call, so two calls compare equal and each row's change is
    // the only difference.
    ProjectData project;
    CScreenListData list;
    list.screens.push_back(std::make_shared<CTestScreen>(100, "Welcome"));
    project.clientData.screenLists = {list};
    project.clientData.updateServers = {CServerFileLocation()};
    project.fonts = {CQBTTFInfo()};
    // Each list gets one element with contents, so rows can change a field inside an element and
    // not only a list's length.
    project.fonts[0].fontData = {1, 2, 3};
    project.images = {CImageInfo()};
    project.languages = {CWIZLanguageFile()};
    project.languages[0].messages = {{"MSG_OK", "OK"}};
    project.sessionVariables = {{"%A%", "1"}};
    project.includeScripts = {{0, "a.lua", "A = 1"}};
    return project;
}

TEST(FieldEquality, EveryFieldKindAtEveryDepthTakesPart) {
    // Each row names a field kind and a lambda that changes exactly one field of a fresh copy.
    const std::pair<const char*, std::function<void(ProjectData&)>> rows[] = {
        {"integer", [](ProjectData& p) { p.clientData.logEnabled = 0; }},
        {"text", [](ProjectData& p) { p.clientData.serverFileName = "Other"; }},
        {"script", [](ProjectData& p) { p.clientData.namedScripts[0].Script += " "; }},
        {"text list", [](ProjectData& p) { p.clientData.pluginPaths = {"a.dll"}; }},
        {"record in place", [](ProjectData& p) { p.clientData.updateInterval.key = "Software"; }},
        {"record list length", [](ProjectData& p) { p.clientData.updateServers.clear(); }},
        {"record in a list", [](ProjectData& p) { p.clientData.updateServers[0].passiveFtp = 0; }},
        {"choice", [](ProjectData& p) { p.images[0].kind = kImageBody; }},
        {"byte", [](ProjectData& p) { p.fonts[0].charSet = 2; }},
        {"file data", [](ProjectData& p) { p.fonts[0].fontData.back() = 4; }},
        {"run-time member beside the list", [](ProjectData& p) { p.fonts[0].installedBase = "C:\\x"; }},
        {"byte array", [](ProjectData& p) { p.languages[0].language.secondaryIds = {1}; }},
        {"list inside a list", [](ProjectData& p) { p.languages[0].messages[0].text = "Okay"; }},
        {"object list", [](ProjectData& p) {
             // The replacement keeps id 100 and changes only the name. The inequality must
             // therefore come from the screen's other contents, not its id.
             p.clientData.screenLists[0].screens[0] = std::make_shared<CTestScreen>(100, "Other");
         }},
        {"object list length", [](ProjectData& p) { p.clientData.screenLists[0].screens.clear(); }},
        {"last list", [](ProjectData& p) { p.includeScripts[0].flag = 1; }},
        {"own entry", [](ProjectData& p) { p.dtValue = 1; }},
    };
    const ProjectData base = FullProject();
    // Each call creates its own screen objects. This equality shows that object lists compare the
    // pointed-to screens, not the pointers.
    ASSERT_TRUE(base == FullProject());
    // Every row compares in both directions, so an operator== that is true one way only would
    // still be caught.
    for (const auto& [what, change] : rows) {
        // Labels any failure with the row's name, so the field kind that took no part is reported.
        SCOPED_TRACE(what);
        ProjectData changed = FullProject();
        change(changed);
        EXPECT_FALSE(changed == base);
        EXPECT_FALSE(base == changed);
    }
}

}  // namespace
}  // namespace nb
