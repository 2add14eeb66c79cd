/*
 * Builds CRC inventories from a data file's directory and compares a local inventory with the
 * server's, in directory order. BuildCrcInventory opens a reader only to list the directory, then
 * copies the name and CRC of each entry. The text helpers carry CRCs through the server file as
 * decimal.
 */
#include "core/datafile/crc_inventory.h"

#include "core/datafile/data_file_reader.h"

namespace nb {

EntryCrcInventory CrcInventoryOf(const DataFileListing& listing) {
    EntryCrcInventory inventory;
    inventory.items.reserve(listing.size());
    for (const DataFileEntry& entry : listing) inventory.items.push_back({entry.name, entry.crc});
    return inventory;
}

bool BuildCrcInventory(const std::string& dataFilePath, EntryCrcInventory& inventory) {
    inventory.items.clear();
    DataFileReader reader;
    // On failure the inventory stays as cleared above.
    if (!reader.OpenFile(dataFilePath)) return false;
    inventory = CrcInventoryOf(reader.List());
    return true;
}

bool CrcInventoriesMatch(const EntryCrcInventory& local, const EntryCrcInventory& server) {
    if (local.items.size() != server.items.size()) return false;
    // The local list is scanned from its start for each server item, so local order does not
    // matter and a repeated local name always resolves to its first occurrence.
    for (const EntryCrc& wanted : server.items) {
        const EntryCrc* found = nullptr;
        for (const EntryCrc& have : local.items) {
            if (have.fileName == wanted.fileName) {
                found = &have;
                break;
            }
        }
        if (!found) return false;
        // The ignored entry must still exist locally; only its CRC is not compared.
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
    // Unsigned negation wraps: "-1" accumulates 1, and 0 - 1 gives 0xFFFFFFFF.
    return negative ? 0u - value : value;
}

}  // namespace nb
