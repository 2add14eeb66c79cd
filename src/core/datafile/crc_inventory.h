#pragma once
// The CRC inventory of a data file: entry names with their CRC-32 from the
// archive directory, in directory order. The server file carries the
// inventory of the current data file; the self-update compares the two to
// decide whether the local data file is outdated.
#include <cstdint>
#include <string>
#include <vector>

#include "core/datafile/data_file_entry.h"
#include "core/datafile/data_file_password.h"

namespace nb {

struct EntryCrc {
    std::string fileName;
    std::uint32_t crc = 0;

    bool operator==(const EntryCrc& other) const { return fileName == other.fileName && crc == other.crc; }
};

struct EntryCrcInventory {
    std::vector<EntryCrc> items;
};

// The entry whose CRC the comparison ignores: it changes with every build of
// a data file without changing what the project does.
inline constexpr const char* kCrcIgnoredEntryName = "_VQProjDT.dat";

EntryCrcInventory CrcInventoryOf(const DataFileListing& listing);

// True and the inventory when the data file exists and its directory can be
// listed; false (inventory emptied) otherwise. Listing needs no password.
bool BuildCrcInventory(const std::string& dataFilePath, EntryCrcInventory& inventory);

// True when both hold the same number of items and every server item, in
// order, has a local item of exactly the same name (case-sensitive, first
// such item) whose CRC is equal, or whose name is kCrcIgnoredEntryName
// (also compared exactly). Stops at the first difference.
bool CrcInventoriesMatch(const EntryCrcInventory& local, const EntryCrcInventory& server);

// The CRC as the server file writes it: unsigned decimal.
std::string CrcToText(std::uint32_t crc);
// Decimal text as the server file's reader converts integers: leading white
// space, an optional sign, then digits up to the first non-digit (0 when
// there are none), accumulated with 32-bit wrap-around, so "4294967295" and
// "-1" both give 0xFFFFFFFF.
std::uint32_t CrcFromText(const std::string& text);

}  // namespace nb
