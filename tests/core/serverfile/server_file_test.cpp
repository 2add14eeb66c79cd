/*
 * Checks the server file from both ends. A ServerFileData record is written as XML, compressed and
 * enciphered with a key into bytes, and the bytes are decoded and read back into a record. The
 * bytes end in a trailer, which the tests edit at eight and four bytes from the end for the
 * compressed size and the content size. The cipher text before the trailer holds a member with its
 * own header, which WithPlainEdit reaches by deciphering with the same key. Decoding sorts bad
 * bytes into size errors and read errors, while the XML reader's rules for order, missing fields
 * and limits are pinned case by case. Transfer codes map to server file errors through a fixed
 * table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/crypto/blowfish.h"
#include "core/serverfile/server_file_container.h"
#include "core/serverfile/server_file_errors.h"
#include "core/serverfile/server_file_load.h"
#include "core/serverfile/server_file_xml.h"

namespace nb {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kKey = "sesame-7";

// Puts the given children inside the root and data elements that every reader case needs.
std::string Wrap(const std::string& data) { return "<ServerFile><ServerFileData>" + data + "</ServerFileData></ServerFile>"; }

// Fails the calling test if encoding refuses, but still returns whatever bytes it holds.
Bytes Encoded(const std::string& xml, const std::string& key = kKey) {
    Bytes bytes;
    EXPECT_TRUE(EncodeServerFileBytes(xml, key, bytes));
    return bytes;
}

void PutU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    // Little-endian: the lowest byte goes first, so 40 is written as 28 00 00 00.
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Deciphers the cipher text, lets `change` edit the plain member, enciphers again.
Bytes WithPlainEdit(Bytes bytes, void (*change)(Bytes& plain)) {
    // Only the part before the trailer is deciphered and enciphered again, in ECB, so each 8-byte
    // block stands alone and the trailer stays as it was. The edited plain bytes are then copied
    // back over the front of the copy.
    const auto cipher = Blowfish::WithKey(kKey);
    Bytes plain(bytes.begin(), bytes.end() - kServerFileTrailerSize);
    cipher->DecryptEcb(plain.data(), plain.size());
    change(plain);
    cipher->EncryptEcb(plain.data(), plain.size());
    std::copy(plain.begin(), plain.end(), bytes.begin());
    return bytes;
}

// Every field holds a value other than its default. One script holds "<&>" so that XML escaping is
// exercised, and one CRC has its top bit set.
ServerFileData FullRecord() {
    ServerFileData record;
    record.serverScripts = {CQBEvent{"local a = 1", "Server Script", "b = a + 1 -- <&>\n"},
                            CQBEvent{"", "Second", "return"}};
    CScreenListData list;
    list.name = "Server Screens";
    list.expanded = 1;
    record.screenLists.push_back(list);
    record.datFileInventory.items = {{"_VQProj.dat", 0xDEADBEEF}, {"_VQProjDT.dat", 7}};
    record.currentDatLocation = "http://127.0.0.1/Update.nb2";
    record.datFailRule = 1;
    record.currentExeVersion = "3.5.1207.42";
    record.currentExeLocation = "http://127.0.0.1/Update.nb3";
    record.exeFailRule = 2;
    record.buildSignature = "NB-7f3a";
    return record;
}

TEST(ServerFile, ContentSurvivesWriteEncodeDecodeRead) {
    const ServerFileData written = FullRecord();
    const Bytes bytes = Encoded(WriteServerFileXml(written));
    // Blowfish works on 8-byte blocks; the whole output, trailer included, must come in whole
    // blocks.
    EXPECT_EQ(bytes.size() % 8, 0u);
    ServerFileData read;
    ASSERT_EQ(LoadServerFileBytes(bytes, kKey, read), kServerFileOk);
    EXPECT_TRUE(read.loaded);
    // Each field is compared on its own, so a failure names the field that was lost.
    EXPECT_EQ(read.serverScripts, written.serverScripts);
    EXPECT_EQ(read.screenLists, written.screenLists);
    EXPECT_EQ(read.datFileInventory.items, written.datFileInventory.items);
    EXPECT_EQ(read.currentDatLocation, written.currentDatLocation);
    EXPECT_EQ(read.datFailRule, 1);
    EXPECT_EQ(read.currentExeVersion, written.currentExeVersion);
    EXPECT_EQ(read.currentExeLocation, written.currentExeLocation);
    EXPECT_EQ(read.exeFailRule, 2);
    EXPECT_EQ(read.buildSignature, written.buildSignature);
}

TEST(ServerFile, BadContainersAreSizeOrReadErrors) {
    const Bytes good = Encoded(Wrap("<Events/>"));
    Bytes beyondCipher = good;
    // The cipher text is good.size() - 8 bytes long, so a compressed size one byte longer than
    // that must be caught as a size error.
    PutU32(beyondCipher, good.size() - 8, static_cast<std::uint32_t>(good.size() - 8 + 1));
    Bytes wrongContentSize = good;
    // 1000 fits inside the bytes but differs from the real content, so this case passes the size
    // checks and fails as a read error.
    PutU32(wrongContentSize, good.size() - 4, 1000);
    Bytes hugeContentSize = good;
    // A size near the top of the 32-bit range is also only a read error.
    PutU32(hugeContentSize, good.size() - 4, 0xFFFFFFF0u);
    Bytes shortCompressed = good;
    PutU32(shortCompressed, good.size() - 8, 40);  // inside the member header
    // The member header claims a file name far beyond the compressed size.
    const Bytes longName = WithPlainEdit(good, [](Bytes& plain) { plain[28] = 0xFF; plain[29] = 0x7F; });
    // Changing the first byte leaves no member header where the reader expects one.
    const Bytes notAMember = WithPlainEdit(good, [](Bytes& plain) { plain[0] = 'X'; });
    Bytes garbage(64, 0x5A);
    // These are 64 copies of one byte, with a trailer claiming 48 compressed bytes out of the 56
    // before it. The sizes pass their checks, so the failure comes only when the bytes are read.
    PutU32(garbage, 56, 48);
    PutU32(garbage, 60, 100);

    struct Case {
        const char* what;
        Bytes bytes;
        std::string key;
        std::int32_t code;
    };
    // Size errors come before the key is used. The empty and trailer-only inputs fail by size,
    // while an empty or wrong key on good bytes is a read error.
    const Case cases[] = {
        {"empty", {}, kKey, kServerFileSize},
        {"trailer only", Bytes(8, 0), kKey, kServerFileSize},
        {"compressed size beyond the cipher text", beyondCipher, kKey, kServerFileSize},
        {"empty key", good, "", kServerFileRead},
        {"wrong key", good, "sesame-8", kServerFileRead},
        {"garbage", garbage, kKey, kServerFileRead},
        {"content size differs", wrongContentSize, kKey, kServerFileRead},
        {"content size far too large", hugeContentSize, kKey, kServerFileRead},
        {"compressed size cuts the header", shortCompressed, kKey, kServerFileRead},
        {"header lengths beyond the compressed size", longName, kKey, kServerFileRead},
        {"no member header", notAMember, kKey, kServerFileRead},
        {"good", good, kKey, kServerFileOk},
    };
    for (const Case& c : cases) {
        std::string xml;
        EXPECT_EQ(DecodeServerFileBytes(c.bytes, c.key, xml), c.code) << c.what;
        // On any failure the output text must be left empty, so no partial XML reaches a caller.
        if (c.code != kServerFileOk) {
            EXPECT_TRUE(xml.empty()) << c.what;
        }
    }
}

TEST(ServerFile, EncodingNeedsAKey) {
    Bytes bytes;
    // An empty key is refused outright, and the output is left untouched.
    EXPECT_FALSE(EncodeServerFileBytes(Wrap(""), "", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(ServerFile, XmlReadingRules) {
    // Starting from a full record shows which fields reading replaces and which it keeps.
    ServerFileData record = FullRecord();
    // Only the first element of a name counts, siblings come in any order,
    // integers take the leading sign and digits, missing fields keep their values.
    ASSERT_TRUE(ReadServerFileXml(Wrap("<EXEFile><ClientFailRule>  -3x9</ClientFailRule>"
                                       "<CurrentEXEVersion>4.0</CurrentEXEVersion>"
                                       "<CurrentEXEVersion>5.0</CurrentEXEVersion></EXEFile>"
                                       "<DatFile><DatFailRule>abc</DatFailRule></DatFile>"
                                       "<Events><Event><Name>A</Name><Script>x=1</Script></Event></Events>"
                                       "<Events><Event><Name>B</Name><Script>x=2</Script></Event></Events>"),
                                  record));
    EXPECT_TRUE(record.loaded);
    ASSERT_EQ(record.serverScripts.size(), 1u);
    EXPECT_EQ(record.serverScripts[0].Name, "A");
    // Screen lists, like scripts, start afresh on each read, so the full record's list is gone
    // even though the text has none.
    EXPECT_TRUE(record.screenLists.empty());
    // "  -3x9" gives -3: the leading spaces are skipped, the sign and digits are taken and the
    // rest is dropped. "abc" below has no digits and gives 0.
    EXPECT_EQ(record.exeFailRule, -3);
    EXPECT_EQ(record.currentExeVersion, "4.0");
    // Missing scalar fields keep the values the full record had.
    EXPECT_EQ(record.currentExeLocation, "http://127.0.0.1/Update.nb3");
    EXPECT_EQ(record.buildSignature, "NB-7f3a");
    EXPECT_EQ(record.datFailRule, 0);
    EXPECT_TRUE(record.datFileInventory.items.empty());  // DatFile exists: the inventory starts afresh

    record = FullRecord();
    ASSERT_TRUE(ReadServerFileXml(Wrap(""), record));
    EXPECT_TRUE(record.serverScripts.empty());
    EXPECT_EQ(record.datFileInventory.items.size(), 2u);  // no DatFile: kept

    record = FullRecord();
    // A root with no data element is accepted, but it leaves loaded false and the record as it
    // was.
    ASSERT_TRUE(ReadServerFileXml("<ServerFile/>", record));
    EXPECT_FALSE(record.loaded);
    EXPECT_EQ(record.serverScripts.size(), 2u);

    // Empty text, an unclosed root, another root and a root in the wrong case all fail and change
    // nothing.
    for (const char* text : {"", "<ServerFile>", "<Other><ServerFileData/></Other>", "<serverfile/>"}) {
        record = FullRecord();
        EXPECT_FALSE(ReadServerFileXml(text, record)) << text;
        EXPECT_EQ(record.serverScripts.size(), 2u) << text;
    }
}

TEST(ServerFile, InventoryCrcsReadWithWrapAround) {
    ServerFileData record;
    ASSERT_TRUE(ReadServerFileXml(Wrap("<DatFile><ZipFileCRCInfo>"
                                       "<ZipFileCRCData><FN>a.dat</FN><CRC>4294967295</CRC></ZipFileCRCData>"
                                       "<ZipFileCRCData><CRC>-1</CRC><FN>b.dat</FN></ZipFileCRCData>"
                                       "</ZipFileCRCInfo></DatFile>"),
                                  record));
    // Both 4294967295 and -1 end as 0xFFFFFFFF, the second by wrapping into 32 bits. The order of
    // FN and CRC inside an entry does not matter.
    const std::vector<EntryCrc> expected = {{"a.dat", 0xFFFFFFFFu}, {"b.dat", 0xFFFFFFFFu}};
    EXPECT_EQ(record.datFileInventory.items, expected);
}

TEST(ServerFile, DocumentTypeDeclarationsHaveNoEffect) {
    const std::string xml =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE ServerFile [\n"
        "  <!ENTITY secret SYSTEM \"file:///etc/passwd\">\n"
        "  <!ENTITY remote SYSTEM \"http://127.0.0.1:9/x\">\n"
        "  <!ENTITY inner \"expanded\">\n"
        "]>\n" +
        Wrap("<EXEFile><CurrentEXEVersion>&secret;&remote;&inner;&amp;&#65;</CurrentEXEVersion></EXEFile>");
    ServerFileData record;
    ASSERT_TRUE(ReadServerFileXml(xml, record));
    // Declared entities stay as literal text and are neither fetched nor expanded, while the
    // predefined &amp; and the numeric character reference are decoded.
    EXPECT_EQ(record.currentExeVersion, "&secret;&remote;&inner;&A");
}

TEST(ServerFile, ScreenListsFollowTheirReader) {
    ServerFileData record;
    ASSERT_TRUE(ReadServerFileXml(Wrap("<ScreenDataLists>"
                                       "<ScreenList><Name>One</Name><Expanded>1</Expanded><VQ20Screens>"
                                       "<Screen><Name>no type</Name></Screen></VQ20Screens></ScreenList>"
                                       "<ScreenList><Expanded>1</Expanded></ScreenList>"
                                       "<ScreenList><Name>Two</Name></ScreenList>"
                                       "</ScreenDataLists>"),
                                  record));
    // Of the three lists, the second has no Name and is dropped. The first keeps no screens,
    // because its one screen has no Type.
    ASSERT_EQ(record.screenLists.size(), 2u);
    EXPECT_EQ(record.screenLists[0].name, "One");
    EXPECT_TRUE(record.screenLists[0].screens.empty());
    EXPECT_EQ(record.screenLists[1].name, "Two");
}

TEST(ServerFile, TransferCodesMapOneToOne) {
    const std::pair<int, std::int32_t> cases[] = {
        {0, 0}, {-1, 3608}, {1, 3609}, {6, 3614}, {9, 3617}, {10, 3605},
        {11, 3618}, {17, 3624}, {19, 3626}, {20, 3605}, {-2, 3605},
    };
    // The cases show 1 to 9 mapping to 3608 plus the code and 11 to 19 to 3607 plus the code. -1
    // maps to 3608, 0 to 0, and 10, 20 and -2 all to 3605.
    for (const auto& c : cases) EXPECT_EQ(ServerFileErrorOfTransfer(c.first), c.second) << c.first;
}

}  // namespace
// A few kilobytes of server file must not build hundreds of megabytes of
// screens: beyond the counts a real project never reaches, the file is
// refused whole and the record keeps what it held.
TEST(ServerFile, XmlBeyondTheLimitsIsRefusedBeforeAnythingIsBuilt) {
    const auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    const auto lists = [](const std::string& screens) {
        return "<ScreenDataLists><ScreenList><Name>L</Name><VQ20Screens>" + screens +
               "</VQ20Screens></ScreenList></ScreenDataLists>";
    };
    // Each screen has a Type, because a screen without one is dropped before any limit could count
    // it.
    const std::string screen = "<Screen><Type>100</Type><Name/></Screen>";
    const auto screenWith = [](const std::string& inner) { return "<Screen><Type>100</Type><Name/>" + inner + "</Screen>"; };
    const struct {
        const char* what;
        std::string data;
        bool read;
    } cases[] = {
        {"1000 screens", lists(repeat(screen, 1000)), true},
        {"1001 screens", lists(repeat(screen, 1001)), false},
        {"100000 screens of type 120", lists(repeat("<Screen><Type>120</Type><Name/></Screen>", 100000)), false},
        {"257 lists", "<ScreenDataLists>" + repeat("<ScreenList><Name>L</Name></ScreenList>", 257) + "</ScreenDataLists>",
         false},
        {"500 controls", lists(screenWith("<Controls>" + repeat("<Control/>", 500) + "</Controls>")), true},
        {"501 controls", lists(screenWith("<Controls>" + repeat("<Control/>", 501) + "</Controls>")), false},
        {"257 languages", lists(screenWith("<Languages>" + repeat("<WIZ70Messages/>", 257) + "</Languages>")), false},
        {"10001 events", "<Events>" + repeat("<Event><Name>A</Name></Event>", 10001) + "</Events>", false},
        {"events of scripts and screens together",
         "<Events>" + repeat("<Event/>", 9000) + "</Events>" +
             lists(repeat(screenWith("<Events>" + repeat("<Event/>", 100) + "</Events>"), 11)),
         false},
    };
    // The cases bracket each limit: 1000 screens and 500 controls pass, and one more of either
    // fails. 257 lists or languages, 10001 events and 100000 screens of type 120 also fail. The
    // last case has 9000 script events plus 11 screens of 100 events each, 10100 in all, so events
    // are counted across scripts and screens together.
    for (const auto& c : cases) {
        ServerFileData record = FullRecord();
        EXPECT_EQ(ReadServerFileXml(Wrap(c.data), record), c.read) << c.what;
        if (!c.read) {
            // A fresh full record gives the reference sizes, since a refused read must keep them.
            EXPECT_EQ(record.serverScripts.size(), FullRecord().serverScripts.size()) << c.what;
            EXPECT_EQ(record.screenLists.size(), FullRecord().screenLists.size()) << c.what;
        }
    }
}

}  // namespace nb
