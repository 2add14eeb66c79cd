// The project file `_VQProj.dat` and its companion `_VQProjDT.dat`.
#include <gtest/gtest.h>

#include "core/project/project_file.h"
#include "project_test_support.h"

namespace nb {
namespace {

using project_test::ByteBuilder;
using project_test::CTestScreen;
using project_test::ProjectRegistry;
using project_test::ProjectWithScreensRegistry;

// A minimal project, byte by byte: one named script, no screens, servers,
// fonts, images, languages, variables or include scripts, everything else
// as in a new project.
std::vector<std::uint8_t> MinimalProjectBytes() {
    // The format word 0 comes first, then the client data. Its named-script list has one CQBEvent,
    // described in full because it is the first object of that class, and each U16(0) is an empty
    // list.
    return ByteBuilder()
        .U32(0)  // format
        // Client data.
        .U32(1)
        .U16(1).NewClass("CQBEvent").U32(1).Str("").Str("Client Script").Str("Screen.Show(\"Client Screens\");")
        .U16(0)                                                     // screen lists
        .U16(0)                                                     // update servers
        .U32(1).U32(0).U32(0).Str("").U32(0).U32(0).U32(0)          // update interval
        .U32(1).Str("%ProductName% Update").U32(0).U32(0).Str("")  // window settings
        .U16(0)                                                     // plug-ins
        .U32(1).Str("%SourceFolder%\\%ProductName% Update Log.txt").U32(0).U32(1).Str("").Str("Update")
        // Fonts, images, languages, session variables, include scripts.
        .U16(0).U16(0).U16(0).U16(0).U16(0)
        .Get();
}

// The same project as those bytes, in records. It differs from a default ProjectData only in the
// named script, whose text here is the single call instead of DefaultClientScript.
ProjectData MinimalProject() {
    ProjectData project;
    project.clientData.namedScripts = {CQBEvent("", "Client Script", "Screen.Show(\"Client Screens\");")};
    return project;
}

// A project that uses every list and field.
ProjectData FullProject() {
    ProjectData project;
    ClientData& client = project.clientData;
    client.namedScripts.push_back(CQBEvent("", "Globals", "g = 1"));
    auto welcome = std::make_shared<CTestScreen>(1, "Welcome");
    client.screenLists.resize(2);
    client.screenLists[0].name = "Client Screens";
    client.screenLists[0].screens = {welcome, std::make_shared<CTestScreen>(2, "Ready")};
    client.screenLists[1].name = "Again";
    client.screenLists[1].screens = {welcome};  // the same screen object in a second list
    client.updateServers.resize(2);
    client.updateServers[0].serverName = "Main";
    client.updateServers[1].serverName = "Backup";
    client.updateServers[1].type = kServerFolder;
    client.updateInterval = UpdateIntervalSettings{1, kRootLocalMachine, "Software\\Demo", 0, 12, 0};
    client.windowSettings.trayMode = kTrayModeNoTaskbarButton;
    client.pluginPaths = {"C:\\Plugins\\Zip.lmd"};
    // A length of 300 does not fit in the one length byte that ByteBuilder::Str writes, so the
    // writer must use its longer length form.
    client.serverFileKey = std::string(300, 'k');  // a long string prefix
    client.serverFileName = "DemoUpdate";

    project.fonts.resize(1);
    project.fonts[0].fontName = "Demo";
    project.fonts[0].fontData = {1, 2, 3};
    project.images.resize(1);
    project.images[0].name = "Top";
    project.images[0].storedPath = "C:\\Design\\top.jpg";
    project.images[0].kind = kImageTopBanner;
    project.languages.resize(2);
    project.languages[0].language.name = "English";
    project.languages[0].language.primary = 9;
    project.languages[0].language.isDefault = 1;
    project.languages[0].messages = {CWIZMessageID("MSG_ERROR", "Error")};
    project.languages[1].language.name = "German";
    project.languages[1].language.primary = 7;
    project.languages[1].language.secondaryIds = {1, 2, 3};
    project.sessionVariables = {CSessionVar("%ProductName%", "Demo"), CSessionVar("%TempFolder%", "x", 0)};
    project.includeScripts = {CGlobalIncludeLuaFile(0, "C:\\constants.lua", "C = 1"),
                              CGlobalIncludeLuaFile(1, "C:\\helpers.lua", "function H() end")};
    return project;
}

TEST(ProjectFile, ReadsAMinimalProjectWrittenByHand) {
    const ProjectFileReadResult result = ReadProjectFile(MinimalProjectBytes(), ProjectRegistry());
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(result.status, ProjectFileStatus::Read);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.project, MinimalProject());
    // FindNamedScript matches names without regard to case.
    ASSERT_NE(result.project.clientData.FindNamedScript("CLIENT SCRIPT"), nullptr);
}

// The writer must produce exactly the bytes the builder states, which pins the format
// independently of both reader and writer.
TEST(ProjectFile, WritesTheSameBytesAsTheHandWrittenProject) {
    EXPECT_EQ(WriteProjectFile(MinimalProject()), MinimalProjectBytes());
}

// Only bytes 0 and 3 are patched. For 1 they give 01 00 00 00. For 0xFFFFFFFF bytes 1 and 2 stay
// 0, giving FF 00 00 FF, which is still nonzero.
TEST(ProjectFile, AFirstIntegerOtherThanZeroIsAnInvalidFormat) {
    for (const std::uint32_t first : {1u, 0xFFFFFFFFu}) {
        std::vector<std::uint8_t> bytes = MinimalProjectBytes();
        bytes[0] = static_cast<std::uint8_t>(first);
        bytes[3] = static_cast<std::uint8_t>(first >> 24);
        const ProjectFileReadResult result = ReadProjectFile(bytes, ProjectRegistry());
        EXPECT_EQ(result.status, ProjectFileStatus::InvalidFormat);
        EXPECT_EQ(result.message, "Invalid data format.");
        EXPECT_EQ(result.project, ProjectData());
    }
    // Rejected before anything else is read: the rest may be anything.
    EXPECT_EQ(ReadProjectFile(ByteBuilder().U32(1).Get(), ProjectRegistry()).message, "Invalid data format.");
}

// Cuts the full project at every length from 0 to one byte short. Each cut must fail as an archive
// error with a message and an offset within the bytes given. It must also leave no partly filled
// project.
TEST(ProjectFile, EveryTruncationIsAnArchiveError) {
    const std::vector<std::uint8_t> bytes = WriteProjectFile(FullProject());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const ProjectFileReadResult result = ReadProjectFile(bytes.data(), size, ProjectWithScreensRegistry());
        ASSERT_EQ(result.status, ProjectFileStatus::ArchiveError) << size;
        EXPECT_FALSE(result.message.empty());
        EXPECT_LE(result.offset, size);
        EXPECT_EQ(result.project, ProjectData());
    }
}

// FullProject holds CTestScreen objects, which ProjectRegistry cannot create, so the read fails
// and the message names the class.
TEST(ProjectFile, ScreensOfAnUnregisteredClassAreAnArchiveError) {
    const ProjectFileReadResult result = ReadProjectFile(WriteProjectFile(FullProject()), ProjectRegistry());
    EXPECT_EQ(result.status, ProjectFileStatus::ArchiveError);
    EXPECT_NE(result.message.find("CTestScreen"), std::string::npos) << result.message;
}

TEST(ProjectFile, AFullProjectRoundTripsAndKeepsSharedScreens) {
    const ProjectData project = FullProject();
    const ProjectFileReadResult result = ReadProjectFile(WriteProjectFile(project), ProjectWithScreensRegistry());
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(result.project, project);
    const auto& lists = result.project.clientData.screenLists;
    ASSERT_EQ(lists.size(), 2u);
    // The screen object shared by two lists must still be one object after reading, not two equal
    // copies.
    EXPECT_EQ(lists[0].screens[0], lists[1].screens[0]);
    EXPECT_EQ(result.project.dtValue, 0);  // a separate entry
}

// WriteProjectDTFile writes one int32 as four little-endian bytes, so -2 becomes 0xFFFFFFFE.
TEST(ProjectFile, TheDTEntryIsOneInteger) {
    EXPECT_EQ(WriteProjectDTFile(-2), ByteBuilder().U32(0xFFFFFFFE).Get());
    // Reading takes the first four bytes and accepts the trailing extra byte.
    const ProjectDTReadResult read = ReadProjectDTFile(ByteBuilder().U32(20240131).U8(9).Get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value, 20240131);

    // Two bytes are too few for the integer, so the read fails with a message.
    const ProjectDTReadResult shortEntry = ReadProjectDTFile(ByteBuilder().U16(1).Get());
    EXPECT_FALSE(shortEntry);
    EXPECT_FALSE(shortEntry.message.empty());
}

}  // namespace
}  // namespace nb
