// Event records in their XML form.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/project/event_record_xml.h"
#include "core/xml/xml_string.h"

namespace nb {
namespace {

// Parses the text into a fresh document. A parse failure is a non-fatal test failure that shows
// the input, and the document is still returned, so the later checks also fail.
pugi::xml_document Parse(const char* text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text)) << text;
    return document;
}

// Writes with no indentation or line breaks, so the expected strings can be compared byte for
// byte.
std::string Serialize(const pugi::xml_node& node) { return XmlNodeText(node, "", pugi::format_raw); }

TEST(RecordXml, EventIsWrittenAsNameArgsScriptAndReadBack) {
    // The script holds <, > and &. The expected text at the next check shows that only element
    // content is escaped, as &lt;, &gt; and &amp;, while the double quotes stay literal.
    const CQBEvent event("local a = 1;", "On Next", "if a < 2 and b > 1 then x = \"&\" end");
    pugi::xml_document document;
    const pugi::xml_node element = WriteEventXml(document, event);
    EXPECT_EQ(Serialize(element),
              "<Event><Name>On Next</Name><Args>local a = 1;</Args>"
              "<Script>if a &lt; 2 and b &gt; 1 then x = \"&amp;\" end</Script></Event>");

    // Reparses the whole written document from its text, so the read sees exactly the bytes the
    // writer produced.
    const pugi::xml_document reparsed = Parse(Serialize(document).c_str());
    CQBEvent read;
    ASSERT_TRUE(ReadEventXml(reparsed.child("Event"), read));
    EXPECT_EQ(read, event);
}

TEST(RecordXml, EventNeedsNameAndScriptButNotArgs) {
    struct Case {
        const char* xml;
        bool reads;
    } cases[] = {
        {"<Event><Script>s</Script><Name>n</Name></Event>", true},  // any order
        {"<Event><Name>n</Name><Args>a</Args></Event>", false},
        {"<Event><Args>a</Args><Script>s</Script></Event>", false},
        {"<Event><Name/><Script/></Event>", true},
    };
    for (const Case& c : cases) {
        const pugi::xml_document document = Parse(c.xml);
        // Every field starts as "kept" so a failed read can be shown to leave the target
        // untouched. The cases show that Name and Script must both be present, in any order and
        // even when empty, while Args may be missing.
        CQBEvent event("kept", "kept", "kept");
        EXPECT_EQ(ReadEventXml(document.child("Event"), event), c.reads) << c.xml;
        if (!c.reads) {
            EXPECT_EQ(event, CQBEvent("kept", "kept", "kept")) << c.xml;
        }
    }
}

TEST(RecordXml, EventTextJoinsCdataAndTakesTheFirstElementOfAName) {
    const pugi::xml_document document = Parse(
        "<Event><Name>first</Name><Name>second</Name><Script>a<![CDATA[ < b]]>c</Script></Event>");
    CQBEvent event;
    ASSERT_TRUE(ReadEventXml(document.child("Event"), event));
    EXPECT_EQ(event, CQBEvent("", "first", "a < bc"));
}

TEST(RecordXml, EventListsDropRecordsThatFailToRead) {
    const std::vector<CQBEvent> events = {CQBEvent("", "On Start", "a()"), CQBEvent("x", "On Finish", "b()")};
    pugi::xml_document written;
    WriteEventListXml(written, events);
    EXPECT_EQ(ReadEventListXml(Parse(Serialize(written).c_str()).child("Events")), events);

    const pugi::xml_document mixed =
        Parse("<Events><Event><Name>bad</Name></Event><Other/><Event><Name>ok</Name><Script/></Event></Events>");
    EXPECT_EQ(ReadEventListXml(mixed.child("Events")), (std::vector<CQBEvent>{CQBEvent("", "ok", "")}));
}

}  // namespace
}  // namespace nb
