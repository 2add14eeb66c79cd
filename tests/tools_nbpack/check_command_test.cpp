// nbpack check: problems are found and named with file and line.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "nbpack_test_support.h"

namespace {

using namespace nbpack_test;

// Plain substring search, used on both stdout and stderr.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Errors and warnings go to stderr, while the summary with both counts goes to stdout.
TEST(nbpackCheck, DemoProjectHasNoErrors) {
    const RunResult run = RunTool({"check", DemoProjectFolder().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The demo's language table carries every message the engine uses.
    EXPECT_TRUE(Contains(run.out, ": 0 error(s), 0 warning(s)")) << run.out << run.err;
}

TEST(nbpackCheck, WarnsOfLanguageWithoutSomeMessages) {
    TempFolder temp;
    CopyDemoProject(temp.Path());
    std::string xml;
    {
        std::ifstream in(temp.Path() / "project.xml", std::ios::binary);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Cuts from "<MSG_READING>" through "</MSG_SUCCESS>", 14 being that closing tag's length; the
    // warning expects exactly these two keys missing, so nothing else may lie between them in the
    // demo.
    const std::size_t from = xml.find("<MSG_READING>");
    xml.erase(from, xml.find("</MSG_SUCCESS>") + 14 - from);
    WriteText(temp.Path() / "project.xml", xml);
    const RunResult run = RunTool({"check", temp.Path().string()});
    // Missing messages only warn: the exit code stays 0 and the summary counts one warning.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "project.xml: warning: language \"English\" lacks 2 of the 368 messages the engine "
                                  "uses (the key is shown instead): MSG_READING MSG_SUCCESS\n"))
        << run.err;
    EXPECT_TRUE(Contains(run.out, ": 0 error(s), 1 warning(s)")) << run.out;
}

TEST(nbpackCheck, ReportsLuaSyntaxErrorWithFileAndLine) {
    TempFolder temp;
    CopyDemoProject(temp.Path());
    WriteText(temp.Path() / "scripts" / "Globals.lua", "Demo = {}\nlocal x = = 1\n");
    const RunResult run = RunTool({"check", temp.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    const std::string expected = (temp.Path() / "scripts" / "Globals.lua").string() + ":2:";
    EXPECT_TRUE(Contains(run.err, expected)) << run.err;
}

TEST(nbpackCheck, ReportsImageMissingFromResources) {
    TempFolder temp;
    CopyDemoProject(temp.Path());
    std::string xml;
    {
        std::ifstream in(temp.Path() / "project.xml", std::ios::binary);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // 10 is the length of "<Images />". The new Image sits one line below where that tag was,
    // hence the + 1 further down, and banner.bmp is never put in resources.
    xml.replace(xml.find("<Images />"), 10, "<Images>\n<Image name=\"Banner\" file=\"banner.bmp\" kind=\"side-banner\" />\n</Images>");
    WriteText(temp.Path() / "project.xml", xml);
    const RunResult run = RunTool({"check", temp.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    const int line = LineOfTextIn(DemoProjectFolder() / "project.xml", "<Images />") + 1;
    EXPECT_TRUE(Contains(run.err, "project.xml:" + std::to_string(line) + ": image \"Banner\": \"banner.bmp\" is not in resources/"))
        << run.err;
}

TEST(nbpackCheck, ReportsUnknownScreenTypeWithLine) {
    TempFolder temp;
    CopyDemoProject(temp.Path());
    std::string xml;
    {
        std::ifstream in(temp.Path() / "project.xml", std::ios::binary);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // 14 is the length of "<ScreenLists>" plus its newline; the Screen with type 9999 lands two
    // lines below it.
    xml.replace(xml.find("<ScreenLists>\n"), 14,
                "<ScreenLists>\n<ScreenList><Name>Main</Name><VQ20Screens>\n"
                "<Screen><Type>9999</Type><Name>Odd</Name></Screen>\n</VQ20Screens></ScreenList>\n");
    WriteText(temp.Path() / "project.xml", xml);
    const RunResult run = RunTool({"check", temp.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    // The line is taken from the demo's own project.xml, which the copy matches up to the edited
    // spot.
    const int line = LineOfTextIn(DemoProjectFolder() / "project.xml", "<ScreenLists>\n") + 2;
    EXPECT_TRUE(Contains(run.err, "project.xml:" + std::to_string(line) + ": unknown screen type \"9999\"")) << run.err;
}

// Screens in a project of their own: each line of the expected output names
// the line of project.xml where the problem sits.
const char kScreensProjectXml[] = R"(<?xml version="1.0" encoding="utf-8"?>
<NovabridgeProject formatVersion="1">
  <Client>
    <ScreenLists>
      <ScreenList>
        <Name>Main</Name>
        <VQ20Screens>
          <Screen>
            <Type>100</Type>
            <Name>Welcome</Name>
            <StyleData>
              <TBIMG>top</TBIMG>
              <SBIMG>Side</SBIMG>
              <BDIMG>Top</BDIMG>
            </StyleData>
            <Events>
              <Event><Name>On Next</Name><Script>Screen.Next();</Script></Event>
              <Event><Name>On Back</Name><Script>if ready then
  Screen.Back(
end</Script></Event>
              <Event><Name>On Help</Name><Script><![CDATA[local a = = 1]]></Script></Event>
            </Events>
          </Screen>
          <Screen>
            <Type>130</Type>
            <Name>Progress</Name>
            <StyleData><BDIMG>Back</BDIMG><BDFILL>1</BDFILL></StyleData>
            <Events>
              <Event><Name>On Start</Name><Script>
DlgProgressBar.SetPos(900, 50)
DlgProgressBar.SetPos(901 50)</Script></Event>
            </Events>
          </Screen>
          <Screen><Type>9999</Type><Name>Odd</Name></Screen>
        </VQ20Screens>
      </ScreenList>
    </ScreenLists>
  </Client>
  <Images>
    <Image name="Top" file="C:\Design\top.bmp" kind="top-banner" />
    <Image name="Back" file="C:\Design\back.jpg" kind="body-fill" />
  </Images>
</NovabridgeProject>
)";

TEST(nbpackCheck, ReportsScreenProblemsWithFileAndLine) {
    TempFolder temp;
    WriteText(temp.Path() / "project.xml", kScreensProjectXml);
    // Only top.bmp is placed in resources, so back.jpg is reported both where a screen uses it and
    // at its image entry.
    WriteText(temp.Path() / "resources" / "top.bmp", "BM");
    const RunResult run = RunTool({"check", temp.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    const std::string xml = (temp.Path() / "project.xml").string();
    const char* expected[] = {
        ":13: screen \"Welcome\": SBIMG names the image \"Side\", which the image table lacks as a side-banner image",
        ":14: screen \"Welcome\": BDIMG names the image \"Top\", which the image table lacks as a body image",
        ":20: screen \"Welcome\", event \"On Back\", script line 3: unexpected symbol near 'end'",
        ":21: screen \"Welcome\", event \"On Help\", script line 1: unexpected symbol near '='",
        ":27: screen \"Progress\": BDIMG names the image \"Back\", whose file \"back.jpg\" is not in resources/",
        ":31: screen \"Progress\", event \"On Start\", script line 3: ')' expected near '50'",
        ":34: unknown screen type \"9999\" (or the screen has no Name)",
        ":41: image \"Back\": \"back.jpg\" is not in resources/",
    };
    // Each message must appear with the full path in front and a newline after, so a wrong line
    // number or an extra suffix fails.
    for (const char* line : expected) EXPECT_TRUE(Contains(run.err, xml + line + "\n")) << line << "\n" << run.err;
    // Eight errors is the length of the list above.
    EXPECT_TRUE(Contains(run.out, ": 8 error(s)")) << run.out << run.err;  // and nothing else: TBIMG "top" is fine
}

TEST(nbpackCheck, MalformedProjectXmlNamesFileAndLine) {
    TempFolder temp;
    WriteText(temp.Path() / "project.xml", "<NovabridgeProject>\n  <Client>\n  </Clint>\n</NovabridgeProject>\n");
    const RunResult check = RunTool({"check", temp.Path().string()});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(Contains(check.err, (temp.Path() / "project.xml").string() + ":3: ")) << check.err;
    const RunResult build = RunTool({"build", temp.Path().string(), "-o", temp / "x.dat"});
    EXPECT_EQ(build.exitCode, 1);
    EXPECT_TRUE(Contains(build.err, "project.xml:3: ")) << build.err;
}

}  // namespace
