// Language tables in their XML form.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/project/language_xml.h"
#include "core/xml/xml_string.h"

namespace nb {
namespace {

// Writes the node without indentation or line breaks, giving the exact text that ReadFrom parses
// back.
std::string Serialize(const pugi::xml_node& node) { return XmlNodeText(node, "", pugi::format_raw); }

// Parses the text and reads the table from the WIZ70Messages root. A parse failure is recorded,
// but reading still goes on with the empty document.
bool ReadFrom(const std::string& xml, CWIZLanguageFile& table) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    return ReadLanguageFileXml(document.child("WIZ70Messages"), table);
}

// Fills every description field and includes text with < and &, which must be escaped in XML. It
// also includes an empty message, so a round trip exercises each of these.
CWIZLanguageFile FrenchTable() {
    CWIZLanguageFile table;
    table.language.name = "French";
    table.language.messageFile = "french.xml";
    table.language.hasMessageFile = 1;
    table.language.rightToLeft = 0;
    table.language.isDefault = 1;
    table.language.primary = 12;
    table.language.secondaryIds = {1, 3};
    table.messages = {CWIZMessageID("MSG_ERROR", "Erreur"), CWIZMessageID("IDS_TEXT", "a < b & c"),
                      CWIZMessageID("MSG_EMPTY", "")};
    return table;
}

TEST(LanguageXml, TableRoundTrips) {
    const CWIZLanguageFile table = FrenchTable();
    pugi::xml_document document;
    WriteLanguageFileXml(document, table);
    CWIZLanguageFile read;
    ASSERT_TRUE(ReadFrom(Serialize(document), read));
    EXPECT_EQ(read, table);
}

// Elements may come in any order, and a comment among the messages is skipped. A Primary of " 7x"
// still reads as 7, and flags that are absent read as 0.
TEST(LanguageXml, ReadsAHandWrittenTableWhateverTheOrder) {
    CWIZLanguageFile table;
    ASSERT_TRUE(ReadFrom("<WIZ70Messages>"
                         "<Messages><MSG_SUCCESS>Erfolg</MSG_SUCCESS><!-- note --><MSG_ERROR>Fehler</MSG_ERROR></Messages>"
                         "<Language><Secondary><ID>2</ID><ID>258</ID></Secondary><Primary> 7x</Primary>"
                         "<Name>German (Swiss)</Name><RTL>0</RTL></Language>"
                         "</WIZ70Messages>",
                         table));
    EXPECT_EQ(table.language.name, "German (Swiss)");
    EXPECT_EQ(table.language.primary, 7);
    // Secondary ids are stored in one byte each, so 258 becomes 258 mod 256 = 2.
    EXPECT_EQ(table.language.secondaryIds, (std::vector<std::uint8_t>{2, 2}));  // one byte each
    EXPECT_EQ(table.language.hasMessageFile, 0);
    EXPECT_EQ(table.language.isDefault, 0);
    EXPECT_EQ(table.messages,
              (std::vector<CWIZMessageID>{CWIZMessageID("MSG_SUCCESS", "Erfolg"), CWIZMessageID("MSG_ERROR", "Fehler")}));
}

// The cases lack, in turn, Primary, Name, the Messages element and the Language element, and each
// must fail. A failed read must leave the table passed in untouched, which is why it starts out as
// a filled French table.
TEST(LanguageXml, ATableWithoutItsRequiredPartsFailsToRead) {
    const char* cases[] = {
        "<WIZ70Messages><Language><Name>A</Name></Language><Messages/></WIZ70Messages>",
        "<WIZ70Messages><Language><Primary>9</Primary></Language><Messages/></WIZ70Messages>",
        "<WIZ70Messages><Language><Name>A</Name><Primary>9</Primary></Language></WIZ70Messages>",
        "<WIZ70Messages><Messages/></WIZ70Messages>",
    };
    for (const char* xml : cases) {
        CWIZLanguageFile table = FrenchTable();
        EXPECT_FALSE(ReadFrom(xml, table)) << xml;
        EXPECT_EQ(table, FrenchTable()) << xml;
    }
}

// hasMessageFile is 1 only when MsgFile holds text. An empty element or a missing one gives 0.
TEST(LanguageXml, TheMessageFileNameSetsItsFlag) {
    struct Case {
        const char* msgFile;
        int flag;
    } cases[] = {{"<MsgFile>en.xml</MsgFile>", 1}, {"<MsgFile/>", 0}, {"", 0}};
    for (const Case& c : cases) {
        CWIZLanguageFile table;
        ASSERT_TRUE(ReadFrom(std::string("<WIZ70Messages><Language><Name>E</Name><Primary>9</Primary>") + c.msgFile +
                                 "</Language><Messages/></WIZ70Messages>",
                             table));
        EXPECT_EQ(table.language.hasMessageFile, c.flag) << c.msgFile;
    }
}

// Message keys become element names. Keys that are not valid XML names (a leading digit, a space,
// an empty key) are left out when writing, while a key of letters, digits, underscore, hyphen and
// dot is kept.
TEST(LanguageXml, KeysThatCannotBeElementNamesAreLeftOut) {
    CWIZLanguageFile table;
    table.language.name = "E";
    table.language.primary = 9;
    table.messages = {CWIZMessageID("1ST", "x"), CWIZMessageID("TWO WORDS", "x"), CWIZMessageID("", "x"),
                      CWIZMessageID("IDS_OK-2.b", "ok")};
    pugi::xml_document document;
    WriteLanguageFileXml(document, table);
    CWIZLanguageFile read;
    ASSERT_TRUE(ReadFrom(Serialize(document), read));
    EXPECT_EQ(read.messages, (std::vector<CWIZMessageID>{CWIZMessageID("IDS_OK-2.b", "ok")}));
}

}  // namespace
}  // namespace nb
