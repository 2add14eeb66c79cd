// Choosing the language table and looking texts up in it, for the engine and
// for one screen.
#include <gtest/gtest.h>

#include "core/project/error_codes.h"
#include "core/project/language_manager.h"
#include "core/project/language_selection.h"
#include "core/project/screen_language_manager.h"

namespace nb {
namespace {

// Builds a table from its description fields and messages. Sublanguages are single bytes, and an
// empty list means the table names no particular sublanguage.
CWIZLanguageFile Table(const std::string& name, int primary, std::vector<std::uint8_t> sublanguages,
                       int isDefault = 0, std::vector<CWIZMessageID> messages = {}) {
    CWIZLanguageFile table;
    table.language.name = name;
    table.language.primary = primary;
    table.language.secondaryIds = std::move(sublanguages);
    table.language.isDefault = isDefault;
    table.messages = std::move(messages);
    return table;
}

// Expects SelectLanguageTable to return the index of the first table whose primary id matches and
// whose sublanguages fit the request, else the index of the table flagged isDefault, else nullopt.
// Traced: German 7 with sublanguage 2 in germanFirst passes index 1, whose list is {1}, and takes
// index 2.
TEST(LanguageSelection, FirstMatchingTableElseTheDefault) {
    const std::vector<CWIZLanguageFile> germanFirst = {Table("English", 9, {1}, 1), Table("German", 7, {1}),
                                                       Table("Swiss German", 7, {2})};
    const std::vector<CWIZLanguageFile> germanAny = {Table("German", 7, {}), Table("Swiss German", 7, {2})};
    // With no table flagged isDefault and no primary match, nothing is selected.
    const std::vector<CWIZLanguageFile> noDefault = {Table("German", 7, {1})};
    struct Case {
        const std::vector<CWIZLanguageFile>* tables;
        int primary;
        std::vector<int> sublanguages;
        std::optional<std::size_t> selected;
    } cases[] = {
        {&germanFirst, 7, {2}, 2},  // German (Switzerland) passes over the German of Germany
        {&germanAny, 7, {2}, 0},    // a table without sublanguages serves them all
        {&germanFirst, 7, {}, 1},   // no particular sublanguage: the first German
        {&germanFirst, 12, {1}, 0}, // French is missing: the default
        {&germanFirst, 7, {5}, 0},  // no German for sublanguage 5: the default
        {&noDefault, 12, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectLanguageTable(*c.tables, c.primary, c.sublanguages), c.selected) << c.primary;
}

// 0x0807 must split into primary 7 and sublanguage 2. A zero id falls back to 9 and 1, the same
// pair a new manager reports.
TEST(LanguageSelection, LanguageIdsComeFromTheLangIdOrEnglish) {
    EXPECT_EQ(LanguageIdsOf(0x0807).primary, 7);
    EXPECT_EQ(LanguageIdsOf(0x0807).sublanguage, 2);
    EXPECT_EQ(LanguageIdsOf(0).primary, 9);
    EXPECT_EQ(LanguageIdsOf(0).sublanguage, 1);
}

// SetUp hands the manager the fixture's vector by address, so tests that edit or push_back into
// tables change what the manager sees.
class LanguageManager : public ::testing::Test {
protected:
    void SetUp() override { manager.SetTables(&tables); }

    // English is the default and lists sublanguages 1 and 2. It holds MSG_ERROR twice, so the
    // lookups below can show that the first entry wins. German lists no sublanguages, so it serves
    // every German sublanguage.
    std::vector<CWIZLanguageFile> tables = {
        Table("English", 9, {1, 2}, 1, {CWIZMessageID("MSG_ERROR", "Error"), CWIZMessageID("MSG_ERROR", "second")}),
        Table("German", 7, {}, 0, {CWIZMessageID("MSG_ERROR", "Fehler")}),
    };
    RuntimeLanguageManager manager;
};

// Before any SetLanguage call the manager reports English 9 and 1, yet it has no table, and each
// lookup returns the key itself.
TEST_F(LanguageManager, StartsWithoutATableAndAnswersWithKeys) {
    EXPECT_EQ(manager.CurrentPrimary(), 9);
    EXPECT_EQ(manager.CurrentSublanguage(), 1);
    EXPECT_EQ(manager.CurrentTable(), nullptr);
    EXPECT_EQ(manager.GetLocalizedString("MSG_ERROR"), "MSG_ERROR");
}

TEST_F(LanguageManager, TheDefaultStandsInAndReportsItsOwnIds) {
    // French 12 has no table, so the default English table is chosen. The current ids then become
    // the default's own 9 and 1, not the requested 12 and 1.
    EXPECT_TRUE(manager.SetLanguage(12, 1));
    ASSERT_EQ(manager.CurrentTable(), &tables[0]);
    EXPECT_EQ(manager.CurrentPrimary(), 9);
    EXPECT_EQ(manager.CurrentSublanguage(), 1);
    EXPECT_EQ(manager.GetLocalizedString("MSG_ERROR"), "Error");  // the first message of the key
    // Keys are matched with their case, so a lowercase key finds nothing and comes back unchanged.
    EXPECT_EQ(manager.GetLocalizedString("msg_error"), "msg_error");

    // German lists no sublanguages, so the requested 3 is not kept and the current sublanguage
    // reads 0.
    EXPECT_TRUE(manager.SetLanguage(7, 3));
    EXPECT_EQ(manager.CurrentPrimary(), 7);
    EXPECT_EQ(manager.CurrentSublanguage(), 0);  // the table lists no sublanguage
}

// SetLanguage returns true only when the chosen table's name differs from the previous table's
// name, which is when error messages must be fetched again. English to English gives false, and so
// does a different table that is also named English.
TEST_F(LanguageManager, OnlyANewNameAsksForTheErrorMessagesAgain) {
    EXPECT_TRUE(manager.SetLanguage(9, 2));
    EXPECT_FALSE(manager.SetLanguage(9, 1));  // English again
    // The added table has primary 12, so SetLanguage(12, 0) picks it. The pointer check confirms
    // the switch although the result was false.
    tables.push_back(Table("English", 12, {}));
    EXPECT_FALSE(manager.SetLanguage(12, 0));  // another table, the same name
    EXPECT_EQ(manager.CurrentTable(), &tables[2]);

    RuntimeLanguageManager withoutLanguages;
    EXPECT_FALSE(withoutLanguages.SetLanguage(7, 1));  // none before, none after
    // Even without tables the requested primary id is kept. Error messages then fall back to their
    // keys, with code 0 giving MSG_SUCCESS.
    EXPECT_EQ(withoutLanguages.CurrentPrimary(), 7);
    EXPECT_TRUE(withoutLanguages.ErrorMessages().at(0) == "MSG_SUCCESS");
}

// SetLocalizedString only overwrites an existing key in the current table. Without a table it does
// nothing, and an unknown key is not appended, so German keeps one message.
TEST_F(LanguageManager, SettingAStringChangesOnlyExistingMessages) {
    manager.SetLocalizedString("MSG_ERROR", "ignored without a table");
    manager.SetLanguage(7, 1);
    manager.SetLocalizedString("MSG_ERROR", "Fehler!");
    manager.SetLocalizedString("MSG_NEW", "neu");
    EXPECT_EQ(manager.GetLocalizedString("MSG_ERROR"), "Fehler!");
    EXPECT_EQ(manager.GetLocalizedString("MSG_NEW"), "MSG_NEW");
    EXPECT_EQ(tables[1].messages.size(), 1u);
}

// ErrorMessages maps each of the kErrorCodeCount codes to the current table's text for the code's
// key, or to the key when the table lacks it. Code 1000 uses ERR_SPECIFIED_FILE_NOT_FOUND and code
// 1001 uses ERR_FAILED_TO_LOAD_FILE.
TEST_F(LanguageManager, ErrorMessagesFollowTheCurrentLanguage) {
    tables[1].messages.emplace_back("ERR_SPECIFIED_FILE_NOT_FOUND", "Datei nicht gefunden");
    manager.SetLanguage(7, 1);
    const std::map<std::int32_t, std::string> messages = manager.ErrorMessages();
    EXPECT_EQ(messages.size(), kErrorCodeCount);
    EXPECT_EQ(messages.at(1000), "Datei nicht gefunden");
    EXPECT_EQ(messages.at(1001), "ERR_FAILED_TO_LOAD_FILE");  // missing from the table: the key
}

// For a sample of codes, ErrorMessage(code) must equal the map's entry, under English, under
// German and with no tables at all.
TEST_F(LanguageManager, OneErrorMessageIsTheMapsEntry) {
    tables[1].messages.emplace_back("ERR_SPECIFIED_FILE_NOT_FOUND", "Datei nicht gefunden");
    RuntimeLanguageManager withoutLanguages;
    for (int primary : {9, 7}) {
        manager.SetLanguage(primary, 1);
        for (const RuntimeLanguageManager* m : {&manager, &withoutLanguages}) {
            const std::map<std::int32_t, std::string> messages = m->ErrorMessages();
            for (std::int32_t code : {0, 1000, 1001, 3604, 3614, 3626})
                EXPECT_EQ(m->ErrorMessage(code), messages.at(code)) << primary << " " << code;
            EXPECT_EQ(m->ErrorMessage(3599), "");  // no such code
        }
    }
    // The last pass of the loop left German selected, so the German text added above is returned.
    EXPECT_EQ(manager.ErrorMessage(1000), "Datei nicht gefunden");
}

// Unlike the runtime manager, this screen manager keeps its previous table when no table fits, and
// SetText appends unknown keys. Its tables are reached through Tables().
TEST(LanguageScreenManager, KeepsItsTableWhenNoneFitsAndAddsTexts) {
    CWIZLanguageFile english = Table("English", 9, {}, 0, {CWIZMessageID("IDS_TITLE", "Welcome")});
    english.language.rightToLeft = 0;
    CWIZLanguageFile hebrew = Table("Hebrew", 13, {1}, 0, {CWIZMessageID("IDS_TITLE", "shalom")});
    hebrew.language.rightToLeft = 1;
    ScreenLanguageManager screen;
    screen.SetTables({english, hebrew});

    // No table is current until SetLanguage succeeds, even though tables were given. Lookups
    // return keys, and RightToLeft reads 0.
    EXPECT_EQ(screen.GetText("IDS_TITLE"), "IDS_TITLE");
    EXPECT_EQ(screen.RightToLeft(), 0);
    screen.SetText("IDS_TITLE", "ignored without a table");
    // Hebrew 13 with sublanguage 1 matches the second table, and the manager now reports that
    // table's RTL flag.
    EXPECT_TRUE(screen.SetLanguage(13, {1}));
    EXPECT_EQ(screen.GetText("IDS_TITLE"), "shalom");
    EXPECT_EQ(screen.RightToLeft(), 1);

    // Neither German nor a default table exists, so the call fails and Hebrew stays current.
    EXPECT_FALSE(screen.SetLanguage(7, {}));  // no German and no default
    EXPECT_EQ(screen.CurrentTable(), &screen.Tables()[1]);

    screen.SetText("IDS_TITLE", "shalom!");
    // The unknown key is appended, so Hebrew's single message becomes two, as the size check
    // confirms.
    screen.SetText("IDS_NEW", "added");
    EXPECT_EQ(screen.GetText("IDS_TITLE"), "shalom!");
    EXPECT_EQ(screen.GetText("IDS_NEW"), "added");
    EXPECT_EQ(screen.Tables()[1].messages.size(), 2u);
    EXPECT_STREQ(kErrorFindingLanguageMessage, "Error finding language.");
}

}  // namespace
}  // namespace nb
