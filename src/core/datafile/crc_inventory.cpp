#include "core/datafile/crc_inventory.h"

#include "core/datafile/data_file_reader.h"

namespace nb {

CZipFileCRCInfo CrcInventoryOf(const CDataFileListing& listing) {
    CZipFileCRCInfo inventory;
    inventory.items.reserve(listing.size());
    for (const CDataFileEntry& entry : listing) inventory.items.push_back({entry.name, entry.crc});
    return inventory;
}

bool BuildCrcInventory(const std::string& dataFilePath, CZipFileCRCInfo& inventory) {
    inventory.items.clear();
    CDataFileReader reader;
    if (!reader.OpenFile(dataFilePath)) return false;
    inventory = CrcInventoryOf(reader.List());
    return true;
}

bool CrcInventoriesMatch(const CZipFileCRCInfo& local, const CZipFileCRCInfo& server) {
    if (local.items.size() != server.items.size()) return false;
    for (const CZipFileCRCData& wanted : server.items) {
        const CZipFileCRCData* found = nullptr;
        for (const CZipFileCRCData& have : local.items) {
            if (have.fileName == wanted.fileName) {
                found = &have;
                break;
            }
        }
        if (!found) return false;
        if (wanted.fileName != kCrcIgnoredEntryName && found->crc != wanted.crc) return false;
    }
    return true;
}

std::string CrcToText(std::uint32_t crc) { return std::to_string(crc); }

std::uint32_t CrcFromText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    return negative ? 0u - value : value;
}

}  // namespace nb
