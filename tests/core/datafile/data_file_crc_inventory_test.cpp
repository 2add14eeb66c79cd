/*
 * Checks the CRC inventory of a data file, which lists the entry names and CRC-32s in directory
 * order. It can be built from a path with BuildCrcInventory or taken from an open DataFileReader,
 * and two inventories are compared with CrcInventoriesMatch. The comparison table fixes its rules:
 * the counts must agree, order does not matter, names are compared with case, and a difference
 * only in the CRC of _VQProjDT.dat is ignored. CrcFromText and CrcToText convert CRCs to and from
 * decimal text, wrapping values the way 32-bit arithmetic does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datafile/crc_inventory.h"
#include "core/datafile/data_file_reader.h"
#include "core/datafile/data_file_writer.h"
#include "data_file_test_support.h"

namespace nb::datafile_test {
namespace {

// Moves the list of name and CRC pairs into a new inventory.
EntryCrcInventory Inventory(std::vector<EntryCrc> items) { return EntryCrcInventory{std::move(items)}; }

TEST(DataFileCrcInventory, ListsNamesAndCrcsInDirectoryOrder) {
    TempFolder folder;
    const Bytes b = PatternBytes(3000, 2);
    DataFileWriter writer;
    // The entries are added out of alphabetical order, so the expected list shows that directory
    // order is kept rather than sorted.
    ASSERT_TRUE(writer.Add("b.bin", b, EEntryCompression::kDeflated));
    ASSERT_TRUE(writer.Add("a.txt", ToBytes("a"), EEntryCompression::kStored));
    ASSERT_TRUE(writer.Add("empty", Bytes{}, EEntryCompression::kStored));
    const std::string path = folder.File("data.dat");
    ASSERT_TRUE(writer.FinishToFile(path));

    // The empty entry's CRC is 0.
    const EntryCrcInventory expected =
        Inventory({{"b.bin", Crc32Of(b)}, {"a.txt", 0xE8B7BE43u}, {"empty", 0u}});
    EntryCrcInventory built;
    ASSERT_TRUE(BuildCrcInventory(path, built));
    EXPECT_EQ(built.items, expected.items);
    DataFileReader reader;
    ASSERT_TRUE(reader.OpenFile(path));
    // The open reader must report the same items that building from the path gave.
    EXPECT_EQ(reader.CrcInventory().items, expected.items);
}

TEST(DataFileCrcInventory, FailsForMissingOrUnreadableFiles) {
    TempFolder folder;
    EntryCrcInventory inventory = Inventory({{"stale", 1}});
    // A failed build clears the inventory, so the stale item is gone.
    EXPECT_FALSE(BuildCrcInventory(folder.File("missing.dat"), inventory));
    EXPECT_TRUE(inventory.items.empty());
    WriteFileBytes(folder.File("garbage.dat"), ToBytes("garbage"));
    // Bytes that are no archive also fail.
    EXPECT_FALSE(BuildCrcInventory(folder.File("garbage.dat"), inventory));
    // Listing needs no password: the golden file lists whatever password.
    EXPECT_TRUE(BuildCrcInventory(GoldenPath("infozip_encrypted.zip"), inventory));
    // Listing works without the archive's password; the encrypted file has five entries.
    EXPECT_EQ(inventory.items.size(), 5u);
}

TEST(DataFileCrcInventory, ComparisonTable) {
    // The local side; the "only the second project file differs" case shows that a CRC difference
    // for _VQProjDT.dat alone is ignored.
    const EntryCrcInventory local =
        Inventory({{"_VQProj.dat", 0x11111111u}, {"_VQProjDT.dat", 0x22222222u}, {"image.jpg", 0x33333333u}});
    struct Case {
        const char* what;
        EntryCrcInventory server;
        bool match;
    };
    // Each case is a server inventory compared with the same local one. A repeated server name
    // matches when every lookup finds it locally and the counts agree, so names do not have to
    // pair up one to one.
    const Case cases[] = {
        {"identical", local, true},
        {"only the second project file differs",
         Inventory({{"_VQProj.dat", 0x11111111u}, {"_VQProjDT.dat", 0xDEADBEEFu}, {"image.jpg", 0x33333333u}}),
         true},
        {"another order",
         Inventory({{"image.jpg", 0x33333333u}, {"_VQProj.dat", 0x11111111u}, {"_VQProjDT.dat", 0x22222222u}}),
         true},
        {"one entry more on the server",
         Inventory({{"_VQProj.dat", 0x11111111u},
                    {"_VQProjDT.dat", 0x22222222u},
                    {"image.jpg", 0x33333333u},
                    {"new.jpg", 0x44444444u}}),
         false},
        {"one entry less on the server", Inventory({{"_VQProj.dat", 0x11111111u}, {"image.jpg", 0x33333333u}}),
         false},
        {"a CRC differs",
         Inventory({{"_VQProj.dat", 0x11111111u}, {"_VQProjDT.dat", 0x22222222u}, {"image.jpg", 0x33333334u}}),
         false},
        {"the project file's CRC differs",
         Inventory({{"_VQProj.dat", 0x11111112u}, {"_VQProjDT.dat", 0x22222222u}, {"image.jpg", 0x33333333u}}),
         false},
        {"a name missing locally, same count",
         Inventory({{"_VQProj.dat", 0x11111111u}, {"_VQProjDT.dat", 0x22222222u}, {"other.jpg", 0x33333333u}}),
         false},
        {"names compare with case",
         Inventory({{"_VQProj.dat", 0x11111111u}, {"_VQProjDT.dat", 0x22222222u}, {"IMAGE.JPG", 0x33333333u}}),
         false},
        {"the ignored name is matched exactly too",
         Inventory({{"_VQProj.dat", 0x11111111u}, {"_vqprojdt.dat", 0x22222222u}, {"image.jpg", 0x33333333u}}),
         false},
        {"a repeated server name is found each time",
         Inventory({{"_VQProj.dat", 0x11111111u}, {"_VQProj.dat", 0x11111111u}, {"image.jpg", 0x33333333u}}),
         true},
    };
    // The label is printed when a case gives the wrong answer.
    for (const Case& c : cases) EXPECT_EQ(CrcInventoriesMatch(local, c.server), c.match) << c.what;

    const EntryCrcInventory renamedIgnored =
        Inventory({{"_VQProj.dat", 0x11111111u}, {"_vqprojdt.dat", 0x22222222u}, {"image.jpg", 0x33333333u}});
    // With the ignored name in another case on both sides, the CRC difference counts, because that
    // name is matched exactly.
    const EntryCrcInventory renamedIgnoredOtherCrc =
        Inventory({{"_VQProj.dat", 0x11111111u}, {"_vqprojdt.dat", 0x99999999u}, {"image.jpg", 0x33333333u}});
    EXPECT_FALSE(CrcInventoriesMatch(renamedIgnored, renamedIgnoredOtherCrc));
    // Two empty inventories match.
    EXPECT_TRUE(CrcInventoriesMatch(Inventory({}), Inventory({})));
}

TEST(DataFileCrcInventory, CrcTextWrapsAroundLikeThirtyTwoBitArithmetic) {
    struct Case {
        const char* text;
        std::uint32_t crc;
    };
    // Text is read as a signed or unsigned decimal reduced modulo 2^32, so -559038737 + 4294967296
    // = 3735928559 = 0xDEADBEEF and 4294967296 wraps to 0. Leading whitespace and '+' are skipped,
    // reading stops at the first non-digit, and text with no digits gives 0.
    const Case cases[] = {
        {"0", 0u},
        {"3735928559", 0xDEADBEEFu},
        {"-559038737", 0xDEADBEEFu},
        {"4294967295", 0xFFFFFFFFu},
        {"-1", 0xFFFFFFFFu},
        {"2147483648", 0x80000000u},
        {"-2147483648", 0x80000000u},
        {"4294967296", 0u},
        {"  \t42", 42u},
        {"+42", 42u},
        {"42abc7", 42u},
        {"", 0u},
        {"abc", 0u},
        {"-", 0u},
    };
    for (const Case& c : cases) EXPECT_EQ(CrcFromText(c.text), c.crc) << "'" << c.text << "'";
    // CrcToText writes the unsigned decimal, so every value survives the round trip, including
    // those above 0x7FFFFFFF.
    for (std::uint32_t crc : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xDEADBEEFu, 0xFFFFFFFFu})
        EXPECT_EQ(CrcFromText(CrcToText(crc)), crc);
    EXPECT_EQ(CrcToText(0xFFFFFFFFu), "4294967295");
}

}  // namespace
}  // namespace nb::datafile_test
