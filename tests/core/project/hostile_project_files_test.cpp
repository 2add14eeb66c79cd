/*
 * Feeds crafted inputs from the hostile helpers through the project-file reader and the
 * server-file XML reader, and checks how each is received. Read runs the reader with
 * ProjectFileClassRegistry, and OnlyScreen pulls the single screen out of a parsed result so one
 * set of per-screen checks can serve both readers. Reference bombs are small archives whose
 * back-references would expand into huge copies; they must end as archive errors with an empty
 * project. The same pattern kept under the limit must still expand into full copies. Further cases
 * cover a control id near the bottom of the int range and HTML text made of many elements.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/project/project_file.h"
#include "core/screens/control_types.h"
#include "core/screens/html_text.h"
#include "core/screens/screen_base.h"
#include "core/screens/screen_class_registry.h"
#include "core/screens/screen_texts.h"
#include "core/serverfile/server_file_xml.h"
#include "hostile_project_files.h"

namespace nb {
namespace {

ProjectFileReadResult Read(const std::vector<std::uint8_t>& bytes) {
    return ReadProjectFile(bytes, ProjectFileClassRegistry());
}

// Expects exactly one list holding exactly one screen and returns that screen as CWIZScreenBase.
// EXPECT is used rather than ASSERT because ASSERT macros can only return from functions that
// return void, so a failed check here is recorded without stopping the test.
CWIZScreenBase& OnlyScreen(std::vector<CScreenListData>& lists) {
    EXPECT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.at(0).screens.size(), 1u);
    auto* screen = dynamic_cast<CWIZScreenBase*>(lists.at(0).screens.at(0).get());
    EXPECT_NE(screen, nullptr);
    return *screen;
}

// Each input is under 110,000 bytes, yet its references would multiply far beyond that. The first
// would need 2000 x 2000 x 1000 = 4,000,000,000 bytes, and the second 20000 x about 60 KB, roughly
// 1.2 GB. The reader must refuse both before building them.
TEST(HostileProjectFiles, ReferenceBombsAreArchiveErrorsNotGigabytes) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"2000 references to a table of 2000 references to a 1000-byte message", hostile::LanguageReferenceBomb()},
        {"20000 references to a 60 KB session variable", hostile::SessionVariableReferences()},
    };
    for (const Case& c : cases) {
        EXPECT_LT(c.bytes.size(), 110u * 1000u) << c.what;
        const ProjectFileReadResult read = Read(c.bytes);
        EXPECT_EQ(read.status, ProjectFileStatus::ArchiveError) << c.what;
        // The match is on the phrase "bytes in memory", so rewording the reader's limit message
        // breaks this check.
        EXPECT_NE(read.message.find("bytes in memory"), std::string::npos) << c.what << ": " << read.message;
        // A rejected read leaves no partly filled languages or session variables behind.
        EXPECT_TRUE(read.project.languages.empty()) << c.what;
        EXPECT_TRUE(read.project.sessionVariables.empty()) << c.what;
    }
}

// The same shapes scaled down: 20 tables of 300 messages, and 100 references to a 60,000-byte
// variable, which makes 6,000,000 bytes of text. Both stay within the limit, so every
// back-reference must still come out as an equal copy.
TEST(HostileProjectFiles, ReferencesWithinTheLimitStillReadAsCopies) {
    const CSessionVar variable("%Big%", std::string(60000, 'v'));
    const hostile::TableNamingOneMessage table(CWIZMessageID("MSG_X", "text"), 300);
    const ProjectFileReadResult read =
        Read(hostile::ProjectNamingObjectsRepeatedly(&table, 20, &variable, 100));
    // ASSERT stops here on failure because the checks below call back() on the lists.
    ASSERT_TRUE(read) << read.message;
    ASSERT_EQ(read.project.sessionVariables.size(), 100u);
    EXPECT_EQ(read.project.sessionVariables.back(), variable);
    ASSERT_EQ(read.project.languages.size(), 20u);
    ASSERT_EQ(read.project.languages.back().messages.size(), 300u);
    EXPECT_EQ(read.project.languages.back().TextOrKey("MSG_X"), "text");
}

// Both the archive path and the server-file XML path must read a button whose id is close to the
// lowest int, and ControlStringId must give it an empty string id. The screen's built-in body text
// must still map to its fixed id.
TEST(HostileProjectFiles, AControlIdNearTheBottomOfTheIntRangeHasNoStringId) {
    const auto screen = hostile::ScreenWithButton(hostile::kControlIdNearIntMin);

    ProjectFileReadResult fromArchive = Read(hostile::ProjectShowing(screen));
    ASSERT_TRUE(fromArchive) << fromArchive.message;
    ServerFileData fromXml;
    ASSERT_TRUE(ReadServerFileXml(hostile::ServerFileShowing(screen), fromXml));

    // The same checks run over the screen lists from both readers, so the two formats must agree.
    for (std::vector<CScreenListData>* lists : {&fromArchive.project.clientData.screenLists, &fromXml.screenLists}) {
        CWIZScreenBase& read = OnlyScreen(*lists);
        const CWIZCtrlBase* button = read.FindControl(hostile::kControlIdNearIntMin);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(ControlStringId(read.type, *button), "");
        // The screen's own controls keep their texts.
        const CWIZCtrlBase* body = read.FindControl(CWIZScreenStaticText::kBodyTextId);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(ControlStringId(read.type, *body), "IDS_CTRL_STATICTEXT_BODY");
    }
}

TEST(HostileProjectFiles, HtmlTextOfManyElementsConvertsToItsWords) {
    // The HTML is made of many style elements, and its plain text is expected to be only the word
    // "end".
    ProjectFileReadResult read = Read(hostile::ProjectShowing(hostile::HtmlTextScreen(hostile::HtmlOfStylePairs())));
    ASSERT_TRUE(read) << read.message;
    CWIZScreenBase& screen = OnlyScreen(read.project.clientData.screenLists);
    // Selecting primary language 9 gives the screen a current table, so the control's text can be
    // looked up by its string id.
    ASSERT_TRUE(screen.Language().SetLanguage(9, {}));
    const auto* text =
        dynamic_cast<const CWIZCtrlScrollingText*>(screen.FindControl(CWIZScreenScrollingText::kScrollingTextId));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->isHtml, 1);
    std::string html;
    ASSERT_TRUE(screen.Language().TryGetText(ControlStringId(screen.type, *text), &html));
    // The stored text is wrapped into a full HTML document before conversion.
    EXPECT_EQ(HtmlToPlainText(WrapHtmlDocument(html)), "end");
}

}  // namespace
}  // namespace nb
