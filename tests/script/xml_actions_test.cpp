/*
 * Exercises the script-side XML library by running Lua snippets through the action fixture and
 * checking each result text and the error code it leaves. Most tests start from the same small
 * sample document, loaded by LoadSample, so element positions and counts are fixed across cases.
 * The cases cover constants and calls made before any document exists, path and index selection,
 * edits to values and attributes, listing names, inserting fragments, loading and saving files,
 * and that document type declarations are not expanded. Cases inside one ExpectCases list run in
 * order against the same document, so each edit is seen by the cases after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "action_fixture.h"

namespace nb {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

using test::ActionCase;

// Three b elements with c between the second and the third, so 'a/b:1'..'a/b:3' read one, two and
// three; only the second b carries attributes, and c starts empty with no attributes.
const char kSample[] =
    "<a><b>one</b><b id=\"2\" kind=\"x\">two</b><c/><b>three</b></a>";

class XmlActions : public test::ActionFixture {
protected:
    // The sample is pasted into a single-quoted Lua string, which works only while kSample holds
    // no single quote; ASSERT_EQ here ends only this helper, and the failure it records still
    // fails the calling test.
    void LoadSample() { ASSERT_EQ(Run(std::string("XML.SetXML('") + kSample + "')"), 0); }
};

TEST_F(XmlActions, ConstantsAndTheEmptyDocument) {
    // No document is loaded yet, so every document call, and a SetXML with unclosed elements,
    // reports 37002; the three constants read back as ':', 37012 and 2.
    ExpectCases({
        {"XML.Delimiter", ":", 0},
        {"XML.ERR_INVALID_INSERTION_MODE", "37012", 0},
        {"XML.REPLACE", "2", 0},
        {"XML.Count('a', 'b')", "-1", 37002},
        {"XML.GetValue('a')", "", 37002},
        {"XML.SetValue('a/b', 'x')", "nil", 37002},
        {"XML.GetElementNames('')", "nil", 37002},
        {"XML.SetXML('<a><b>')", "nil", 37002},
    });
}

TEST_F(XmlActions, PathsSelectElements) {
    LoadSample();
    // Indexes after the delimiter count from 1, and index 0, an index past the last match, a
    // non-numeric index and an absent element all give 37003; an absent attribute on an existing
    // element gives an empty string with no error.
    ExpectCases({
        {"XML.GetValue('a/b')", "one", 0},
        {"XML.GetValue('a/b:2')", "two", 0},
        {"XML.GetValue('/a/b:3')", "three", 0},
        {"XML.GetValue('a/b:4')", "", 37003},
        {"XML.GetValue('a/b:0')", "", 37003},
        {"XML.GetValue('a/b:x')", "", 37003},
        {"XML.GetValue('a/d')", "", 37003},
        {"XML.Count('a', 'b')", "3", 0},
        {"XML.Count('a/zz', 'b')", "-1", 37003},
        {"XML.GetAttribute('a/b:2', 'id')", "2", 0},
        {"XML.GetAttribute('a/b:2', 'none')", "", 0},
        {"XML.GetElementXML('a/b:2')", "<b id=\"2\" kind=\"x\">two</b>", 0},
        {"XML.GetElementXML('a/q')", "", 37003},
    });
    // The delimiter can be assigned from script, after which '#' takes the place of ':' in paths;
    // "\r\n" separates the two statements of the chunk.
    ASSERT_EQ(Run("XML.Delimiter = '#'\r\nr = XML.GetValue('a/b#2')"), 0);
    EXPECT_EQ(Global("r"), "two");
}

TEST_F(XmlActions, ChangesToValuesAndAttributes) {
    LoadSample();
    // SetValue creates the missing 'new' and 'deep' elements; a true third argument stores the
    // text as CDATA; a second RemoveAttribute of 'k' gives 37008, bad attribute names give 37006,
    // and removing the first b makes the former second b ('TWO') the new 'a/b'.
    ExpectCases({
        {"XML.SetValue('a/b:2', 'TWO')", "nil", 0},
        {"XML.GetValue('a/b:2')", "TWO", 0},
        {"XML.SetValue('a/new/deep', 'made')", "nil", 0},
        {"XML.GetValue('a/new/deep')", "made", 0},
        {"XML.SetValue('a/c', 'x<y', true)", "nil", 0},
        {"XML.GetElementXML('a/c')", "<c><![CDATA[x<y]]></c>", 0},
        {"XML.SetAttribute('a/c', 'k', 'v')", "nil", 0},
        {"XML.GetAttribute('a/c', 'k')", "v", 0},
        {"XML.SetAttribute('a/c', '1bad', 'v')", "nil", 37006},
        {"XML.SetAttribute('a/q', 'k', 'v')", "nil", 37003},
        {"XML.RemoveAttribute('a/c', 'k')", "nil", 0},
        {"XML.RemoveAttribute('a/c', 'k')", "nil", 37008},
        {"XML.RemoveAttribute('a/c', 'a b')", "nil", 37006},
        {"XML.RemoveElement('a/b')", "nil", 0},
        {"XML.GetValue('a/b')", "TWO", 0},
        {"XML.RemoveElement('a/zz')", "nil", 37003},
        {"XML.GetAttributeNames('a/c')", "nil", 37010},
    });
}

TEST_F(XmlActions, ElementAndAttributeNames) {
    LoadSample();
    // The C++ literal '\\\\a' reaches Lua as '\\a', so the path starts with one backslash and
    // still finds the root; the last call passes 'yes' and 1 instead of booleans.
    ASSERT_EQ(Run("t = XML.GetElementNames('a', false, true)\r\nr = table.concat(t, ',')\r\n"
                  "f = table.concat(XML.GetElementNames('\\\\a', true), ',')\r\n"
                  "n = table.concat(XML.GetAttributeNames('a/b:2'), ',')\r\n"
                  "top = table.concat(XML.GetElementNames('/'), ',')\r\n"
                  "x = table.concat(XML.GetElementNames('a', 'yes', 1), ',')"),
              0);
    // With the index flag each name carries its position among same-named siblings, so c is c:1
    // while the b elements go 1, 2, 3.
    EXPECT_EQ(Global("r"), "b:1,b:2,c:1,b:3");
    EXPECT_EQ(Global("f"), "/a/b,/a/b,/a/c,/a/b");
    EXPECT_EQ(Global("n"), "id,kind");
    EXPECT_EQ(Global("top"), "a");
    // Non-boolean arguments leave both full paths and indexes off, giving the same list as
    // GetElementNames('a').
    EXPECT_EQ(Global("x"), "b,b,c,b");
    // c has no child elements, so listing its children gives 37009.
    Expect("XML.GetElementNames('a/c')", "nil", 37009);
}

TEST_F(XmlActions, InsertionModes) {
    LoadSample();
    // INSERT_BEFORE and INSERT_AFTER place n and m around c, and REPLACE swaps c for r in its
    // place; mode 3 gives 37012, while an unclosed fragment or plain text gives 37011 and
    // inserting at an absent element gives 37003.
    ExpectCases({
        {"XML.InsertXML('a/c', '<n>before</n>', XML.INSERT_BEFORE)", "nil", 0},
        {"XML.InsertXML('a/c', '<m>after</m>', XML.INSERT_AFTER)", "nil", 0},
        {"table.concat(XML.GetElementNames('a'), ',')", "b,b,n,c,m,b", 0},
        {"XML.InsertXML('a/c', '<r>new</r>', XML.REPLACE)", "nil", 0},
        {"table.concat(XML.GetElementNames('a'), ',')", "b,b,n,r,m,b", 0},
        {"XML.InsertXML('a/r', '<x/>', 3)", "nil", 37012},
        {"XML.InsertXML('a/r', '<x>', 0)", "nil", 37011},
        {"XML.InsertXML('a/r', 'just text', 0)", "nil", 37011},
        {"XML.InsertXML('a/zz', '<x/>', 0)", "nil", 37003},
    });
}

TEST_F(XmlActions, LoadAndSaveFiles) {
    WriteWholeFile(folder / "in.xml", kSample);
    // A failed Load leaves no document, so the following Count still reports 37002.
    ExpectCases({
        {"XML.Load('nowhere\\\\missing.xml')", "nil", 37000},
        {"XML.Count('a', 'b')", "-1", 37002},
    });
    Expect("XML.Load(" + LuaPath("in.xml") + ")", "nil", 0);
    Expect("XML.SetValue('a/c', 'saved')", "nil", 0);
    Expect("XML.Save(" + LuaPath("out.xml") + ")", "nil", 0);
    // The saved file must contain the edit made after loading, not only the original sample.
    EXPECT_NE(ReadWholeFile(folder / "out.xml").find("<c>saved</c>"), std::string::npos);
    // Saving into a folder that does not exist gives 37001, and loading a file with an unclosed
    // element gives 37000 like a missing file.
    Expect("XML.Save(" + LuaPath("no folder\\\\out.xml") + ")", "nil", 37001);
    WriteWholeFile(folder / "bad.xml", "<a>");
    Expect("XML.Load(" + LuaPath("bad.xml") + ")", "nil", 37000);
}

TEST_F(XmlActions, DocumentTypesStayInert) {
    WriteWholeFile(folder / "secret.txt", "SECRET");
    // One external entity pointing at secret.txt in the test folder and one internal entity; the
    // document loads without error, but neither replacement text may reach the element value, and
    // GetXML must not carry the ENTITY declarations.
    const std::string doctype = "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///" + folder.Path() +
                                "/secret.txt\"><!ENTITY y \"expanded\">]><a><b>&x;&y;</b></a>";
    WriteWholeFile(folder / "doctype.xml", doctype);
    Expect("XML.Load(" + LuaPath("doctype.xml") + ")", "nil", 0);
    ASSERT_EQ(Run("v = XML.GetValue('a/b')\r\nall = XML.GetXML()"), 0);
    EXPECT_EQ(Global("v").find("SECRET"), std::string::npos);
    EXPECT_EQ(Global("v").find("expanded"), std::string::npos);
    EXPECT_EQ(Global("all").find("ENTITY"), std::string::npos);
}

}  // namespace
}  // namespace nb
