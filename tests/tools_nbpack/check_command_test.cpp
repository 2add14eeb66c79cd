// nbpack check: problems are found and named with file and line.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "nbpack_test_support.h"

namespace {

using namespace nbpack_test;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(nbpackCheck, DemoProjectHasNoErrors) {
    const CRunResult run = RunTool({"check", DemoProjectFolder().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The demo's language table carries every message the engine uses.
    EXPECT_TRUE(Contains(run.out, ": 0 error(s), 0 warning(s)")) << run.out << run.err;
}

TEST(nbpackCheck, WarnsOfLanguageWithoutSomeMessages) {
    CTempFolder temp;
    CopyDemoProject(temp.Path());
    std::string xml;
    {
        std::ifstream in(temp.Path() / "project.xml", std::ios::binary);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t from = xml.find("<MSG_READING>");
    xml.erase(from, xml.find("</MSG_SUCCESS>") + 14 - from);
    WriteText(temp.Path() / "project.xml", xml);
    const CRunResult run = RunTool({"check", temp.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "project.xml: warning: language \"English\" lacks 2 of the 368 messages the engine "
                                  "uses (the key is shown instead): MSG_READING MSG_SUCCESS\n"))
        << run.err;
    EXPECT_TRUE(Contains(run.out, ": 0 error(s), 1 warning(s)")) << run.out;
}

TEST(nbpackCheck, ReportsLuaSyntaxErrorWithFileAndLine) {
    CTempFolder temp;
    CopyDemoProject(temp.Path());
    WriteText(temp.Path() / "scripts" / "Globals.lua", "Demo = {}\nlocal x = = 1\n");
    const CRunResult run = RunTool({"check", temp.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    const std::string expected = (temp.Path() / "scripts" / "Globals.lua").string() + ":2:";
    EXPECT_TRUE(Contains(run.err, expected)) << run.err;
}

TEST(nbpackCheck, ReportsImageMissingFromResources) {
    CTempFolder temp;
    CopyDemoProject(temp.Path());
    std::string xml;
    {
        std::ifstream in(temp.Path() / "project.xml", std::ios::binary);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    xml.replace(xml.find("<Images />"), 10, "<Images>\n<Image name=\"Banner\" file=\"banner.bmp\" kind=\"side-banner\" />\n</Images>");
    WriteText(temp.Path() / "project.xml", xml);
    const CRunResult run = RunTool({"check", temp.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "project.xml:405: image \"Banner\": \"banner.bmp\" is not in resources/")) << run.err;
}

TEST(nbpackCheck, ReportsUnknownScreenTypeWithLine) {
    CTempFolder temp;
    CopyDemoProject(temp.Path());
    std::string xml;
    {
        std::ifstream in(temp.Path() / "project.xml", std::ios::binary);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    xml.replace(xml.find("<ScreenLists />"), 15,
                "<ScreenLists>\n<ScreenList><Name>Main</Name><VQ20Screens>\n"
                "<Screen><Type>9999</Type><Name>Odd</Name></Screen>\n</VQ20Screens></ScreenList>\n</ScreenLists>");
    WriteText(temp.Path() / "project.xml", xml);
    const CRunResult run = RunTool({"check", temp.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "project.xml:11: unknown screen type \"9999\"")) << run.err;
}

TEST(nbpackCheck, MalformedProjectXmlNamesFileAndLine) {
    CTempFolder temp;
    WriteText(temp.Path() / "project.xml", "<NovabridgeProject>\n  <Client>\n  </Clint>\n</NovabridgeProject>\n");
    const CRunResult check = RunTool({"check", temp.Path().string()});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(Contains(check.err, (temp.Path() / "project.xml").string() + ":3: ")) << check.err;
    const CRunResult build = RunTool({"build", temp.Path().string(), "-o", temp / "x.dat"});
    EXPECT_EQ(build.exitCode, 1);
    EXPECT_TRUE(Contains(build.err, "project.xml:3: ")) << build.err;
}

}  // namespace
