// The project records in their archive form: defaults of new records, bytes
// stated by hand, and read(write(x)) == x for every record.
#include <gtest/gtest.h>

#include "core/archive/archive_read_result.h"
#include "core/project/client_data.h"
#include "core/project/font_record.h"
#include "core/project/image_record.h"
#include "core/project/language_records.h"
#include "core/project/project_classes.h"
#include "core/records/record_lists.h"
#include "core/project/session_var_record.h"
#include "project_test_support.h"

namespace nb {
namespace {

using project_test::ByteBuilder;
using project_test::CTestScreen;
using project_test::InPlaceRoundTrip;
using project_test::ObjectRoundTrip;
using project_test::ProjectRegistry;

// Pins the values each record gets from its default constructor. The hand-written minimal project
// bytes in the project file test repeat several of these defaults.
TEST(RecordDefaults, NewRecordsHoldTheDesignToolsDefaults) {
    const CServerFileLocation server;
    EXPECT_EQ(server.type, kServerHttp);
    EXPECT_EQ(server.timeout, 30);
    EXPECT_EQ(server.port, 0);
    EXPECT_EQ(server.useAuthentication, 0);
    EXPECT_EQ(server.passiveFtp, 1);

    const WindowSettings window;
    EXPECT_EQ(window.title, "%ProductName% Update");
    EXPECT_EQ(window.trayMode, kTrayModeOrdinaryWindow);

    EXPECT_EQ(UpdateIntervalSettings(), (UpdateIntervalSettings{0, kRootClassesRoot, "", 0, 0, 0}));
    EXPECT_EQ(CScreenListData().name, "New List");
    EXPECT_EQ(CSessionVar().category, kRunTimeVariable);
    EXPECT_EQ(LanguageMap().primary, -1);
    EXPECT_TRUE(LanguageMap().secondaryIds.empty());

    const ClientData client;
    ASSERT_EQ(client.namedScripts.size(), 1u);
    EXPECT_EQ(client.namedScripts[0].Name, "Client Script");
    EXPECT_EQ(client.namedScripts[0].Script, DefaultClientScript());
    // FindNamedScript ignores case and returns a pointer into namedScripts, or null when no name
    // matches.
    EXPECT_EQ(client.FindNamedScript("client SCRIPT"), &client.namedScripts[0]);
    EXPECT_EQ(client.FindNamedScript("Globals"), nullptr);
    EXPECT_EQ(client.logEnabled, 1);
    EXPECT_EQ(client.logOverwrite, 0);
    EXPECT_EQ(client.scriptErrorLogMode, kScriptErrorsWithLine);
    EXPECT_EQ(client.serverFileName, "Update");
    EXPECT_EQ(client.logFile, "%SourceFolder%\\%ProductName% Update Log.txt");
    EXPECT_TRUE(client.screenLists.empty() && client.updateServers.empty() && client.pluginPaths.empty());
}

// The script is 44 dashes, three comment lines, 44 dashes again, a blank line and then the single
// call, all with CRLF line ends. Any change to this text changes the bytes written for a new
// ClientData.
TEST(RecordDefaults, TheDefaultClientScriptIsACommentBlockAndOneCall) {
    const std::string dashes(44, '-');
    EXPECT_EQ(DefaultClientScript(), dashes + "\r\n-- The purpose of the Client Script is to\r\n"
                                              "-- welcome the user to the update and then\r\n"
                                              "-- download and run the Server Script.\r\n" +
                                         dashes + "\r\n\r\nScreen.Show(\"Client Screens\");");
}

// Each record's bytes, stated field by field, read into the expected record
// and written back identically.
template <class Record>
void ExpectBytesOfObject(const Record& expected, const std::vector<std::uint8_t>& bytes) {
    // Checks both directions. Writing expected must yield exactly bytes, and reading bytes through
    // ProjectRegistry must yield a record equal to expected with nothing left over.
    ArchiveWriter writer;
    writer.WriteObject(&expected);
    EXPECT_EQ(writer.Bytes(), bytes) << expected.ClassName();
    ArchiveReader reader(bytes, ProjectRegistry());
    const auto read = reader.ReadObjectAs<Record>();
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == expected) << expected.ClassName();
    EXPECT_TRUE(reader.AtEnd());
}

// The layout is the class header for a first-seen CQBEvent, then 1, then the args, name and script
// strings, each with one length byte.
TEST(RecordArchive, EventIsVersionArgsNameScript) {
    ExpectBytesOfObject(CQBEvent("a", "On Next", "Screen.Next();"),
                        ByteBuilder().NewClass("CQBEvent").U32(1).Str("a").Str("On Next").Str("Screen.Next();").Get());
}

// reserved -2 goes out as 0xFFFFFFFE, flag and charSet as single bytes, and the font data as a
// 16-bit count of 4 followed by its bytes.
TEST(RecordArchive, FontHasNoVersionAndByteFields) {
    CQBTTFInfo font;
    font.reserved = -2;
    font.flag = 0x80;
    font.charSet = 204;
    font.fontName = "Demo Sans";
    font.fontData = {0, 1, 0, 0};
    ExpectBytesOfObject(font, ByteBuilder()
                                  .NewClass("CQBTTFInfo")
                                  .U32(0xFFFFFFFE).U8(0x80).U8(204).Str("Demo Sans")
                                  .U16(4).U8(0).U8(1).U8(0).U8(0)
                                  .Get());
}

// The class header carries schema 0, followed by the name, the stored path and the kind as a
// 32-bit integer, which is 1 for kImageTopBanner here.
TEST(RecordArchive, ImageHasSchemaZeroAndNoVersion) {
    CImageInfo image;
    image.name = "Banner";
    image.storedPath = "C:\\Design\\top.bmp";
    image.kind = kImageTopBanner;
    ExpectBytesOfObject(image,
                        ByteBuilder().NewClass("CImageInfo", 0).Str("Banner").Str("C:\\Design\\top.bmp").U32(1).Get());
    // FileName gives only the file name part of storedPath.
    EXPECT_EQ(image.FileName(), "top.bmp");
}

// The language description is written inside the table's own record with no class header. Each
// message, by contrast, is a tagged CWIZMessageID after a 16-bit count.
TEST(RecordArchive, LanguageTableHoldsItsDescriptionInPlace) {
    CWIZLanguageFile table;
    table.language.name = "German";
    table.language.isDefault = 1;
    table.language.primary = 7;
    table.language.secondaryIds = {1, 2};
    table.messages = {CWIZMessageID("MSG_ERROR", "Fehler")};
    ExpectBytesOfObject(table, ByteBuilder()
                                   .NewClass("CWIZLanguageFile")
                                   .U32(1)                                                  // table version
                                   .U32(1).Str("German").Str("").U32(0).U32(0).U32(1).U32(7)  // description
                                   .U16(2).U8(1).U8(2)                                      // sublanguages
                                   .U16(1).NewClass("CWIZMessageID").U32(1).Str("MSG_ERROR").Str("Fehler")
                                   .Get());
}

// Round-trips every tagged record with values that differ from the defaults, so a field that is
// dropped or swapped would show.
TEST(RecordArchive, EveryTaggedRecordRoundTrips) {
    CServerFileLocation server;
    server.type = kServerFtp;
    server.address = "ftp.example.com/updates";
    server.userName = "user";
    server.password = "secret";
    server.serverName = "Main";
    server.timeout = 90;
    server.port = 2121;
    server.useAuthentication = 1;
    server.passiveFtp = 0;
    EXPECT_EQ(ObjectRoundTrip(server), server);

    EXPECT_EQ(ObjectRoundTrip(CQBEvent("local x;", "Globals", "y = 2\r\n")), CQBEvent("local x;", "Globals", "y = 2\r\n"));
    EXPECT_EQ(ObjectRoundTrip(CGlobalIncludeLuaFile(3, "C:\\a.lua", "A = 1")), CGlobalIncludeLuaFile(3, "C:\\a.lua", "A = 1"));
    EXPECT_EQ(ObjectRoundTrip(CSessionVar("%ProductName%", "Demo", 0)), CSessionVar("%ProductName%", "Demo", 0));
    EXPECT_EQ(ObjectRoundTrip(CWIZMessageID("IDS_TITLE", "")), CWIZMessageID("IDS_TITLE", ""));

    CQBTTFInfo font;
    font.fontName = "Wide";
    // 70000 exceeds 65535, so this count cannot use the two-byte form that the count of 4 used
    // above.
    font.fontData.assign(70000, 0x5A);  // a count beyond 16 bits
    EXPECT_EQ(ObjectRoundTrip(font), font);

    CScreenListData list;
    list.name = "Client Screens";
    list.expanded = 1;
    list.screens = {std::make_shared<CTestScreen>(3, "Welcome"), std::make_shared<CTestScreen>(5, "Done")};
    // The read list holds newly created screen objects, so this equality shows that lists compare
    // their screens by content.
    EXPECT_EQ(ObjectRoundTrip(list), list);
    CScreenListData renamed = list;
    renamed.screens[1] = std::make_shared<CTestScreen>(5, "Finished");
    // Changing only one screen's name is enough to make the lists unequal.
    EXPECT_NE(renamed, list);
}

// These records are written without a class header and read into an existing object, so
// InPlaceRoundTrip is used instead of ObjectRoundTrip.
TEST(RecordArchive, InPlaceRecordsRoundTrip) {
    const UpdateIntervalSettings interval{1, kRootCurrentUser, "Software\\Demo", 1, 5, 30};
    EXPECT_EQ(InPlaceRoundTrip(interval), interval);

    WindowSettings window;
    window.title = "Demo";
    window.trayMode = kTrayModeIconInTray;
    window.useCustomIcon = 1;
    window.iconFile = "demo.ico";
    EXPECT_EQ(InPlaceRoundTrip(window), window);

    ClientData client;
    client.namedScripts.push_back(CQBEvent("", "Globals", "g = 1"));
    client.screenLists.resize(2);
    client.screenLists[1].screens = {std::make_shared<CTestScreen>(1, "Progress")};
    client.updateServers.resize(1);
    client.updateInterval = interval;
    client.windowSettings = window;
    client.pluginPaths = {"C:\\Plugins\\One.lmd", "Two.lmd"};
    client.logEnabled = 0;
    client.logFile = "%AppFolder%\\update.log";
    client.logOverwrite = 1;
    client.scriptErrorLogMode = kScriptErrorsWithText;
    client.serverFileKey = "key";
    client.serverFileName = "DemoUpdate";
    // Covers every ClientData list, including a screen list holding a screen, and each client
    // field set away from its default.
    EXPECT_EQ(InPlaceRoundTrip(client), client);
}

// The ClientData bytes open with 1, then a named-script list of one entry, but that entry is a
// CSessionVar. The typed list reader rejects it, and TryReadArchive turns the failure into a
// result whose message names the class.
TEST(RecordArchive, AListHoldingAnotherClassIsAnArchiveError) {
    // Named scripts whose only entry is a session variable.
    const std::vector<std::uint8_t> bytes =
        ByteBuilder().U32(1).U16(1).NewClass("CSessionVar").U32(1).Str("%A%").Str("a").U32(10).Get();
    ArchiveReader reader(bytes, ProjectRegistry());
    ClientData client;
    const ArchiveReadResult read = TryReadArchive(reader, [&](ArchiveReader& r) { client.Read(r); });
    EXPECT_FALSE(read);
    EXPECT_NE(read.message.find("CSessionVar"), std::string::npos) << read.message;
}

TEST(RecordArchive, NoObjectEntriesAreDroppedAndBackReferencesCopied) {
    // Named scripts: an event, no object, the event again by its number (2).
    const std::vector<std::uint8_t> bytes = ByteBuilder()
                                                .U16(3)
                                                .NewClass("CQBEvent").U32(1).Str("").Str("A").Str("a")
                                                .U16(0)
                                                .U16(2)
                                                .Get();
    ArchiveReader reader(bytes, ProjectRegistry());
    // The null entry is skipped, and the back-reference becomes a second equal event, so the list
    // holds two entries, not three.
    const std::vector<CQBEvent> events = ReadRecordList<CQBEvent>(reader);
    EXPECT_EQ(events, (std::vector<CQBEvent>{CQBEvent("", "A", "a"), CQBEvent("", "A", "a")}));
}

// The name match ignores case, but the kind must match exactly. images[0] has the right name but
// the wrong kind, so the first match in order is images[1]. No image has kImageBody, so that
// search gives null.
TEST(RecordArchive, ImagesAreFoundByNameWithoutRegardToCaseAndByExactKind) {
    std::vector<CImageInfo> images(3);
    images[0].name = "Top";
    images[0].kind = kImageSideBanner;
    images[1].name = "TOP";
    images[1].kind = kImageTopBanner;
    images[2].name = "top";
    images[2].kind = kImageTopBanner;
    EXPECT_EQ(FindImage(images, "top", kImageTopBanner), &images[1]);
    EXPECT_EQ(FindImage(images, "Top", kImageBody), nullptr);
}

TEST(RecordArchive, RegistrationCoversEveryProjectClassUnderItsWrittenName) {
    ClassRegistry registry;
    RegisterProjectClasses(registry);
    // Registering a second time must neither fail nor disturb the entries already made.
    RegisterProjectClasses(registry);  // harmless the second time
    for (const char* name : {"CQBEvent", "CScreenListData", "CServerFileLocation", "CQBTTFInfo", "CImageInfo",
                             "CWIZLanguageFile", "CWIZMessageID", "CSessionVar", "CGlobalIncludeLuaFile"}) {
        // Each name must create an object whose ClassName is that same name, because that is the
        // name written into archives.
        const auto object = registry.Create(name);
        ASSERT_TRUE(object) << name;
        EXPECT_STREQ(object->ClassName(), name);
    }
    // ClientData is read in place, so it needs no registry entry.
    EXPECT_FALSE(registry.IsRegistered("CClientData"));  // stored in place, never by name
}

}  // namespace
}  // namespace nb
