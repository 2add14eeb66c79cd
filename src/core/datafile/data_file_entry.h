#pragma once
// One entry of a data file's directory, as recorded in the central directory.
#include <cstdint>
#include <string>
#include <vector>

namespace nb {

struct DataFileEntry {
    std::string name;
    std::uint64_t uncompressedSize = 0;
    std::uint64_t compressedSize = 0;  // raw bytes, encryption header included
    std::uint32_t crc = 0;
    std::uint16_t method = 0;          // 0 stored, 8 deflated
    std::uint16_t flags = 0;           // general-purpose bit flag
    std::uint32_t dosDateTime = 0;     // time in the low 16 bits, date in the high 16
    // Where minizip finds the entry again, without walking the directory.
    std::uint64_t directoryOffset = 0;
    std::uint64_t directoryIndex = 0;
};

using DataFileListing = std::vector<DataFileEntry>;

// The first entry whose name equals `name` without regard to (ASCII) case,
// or null.
const DataFileEntry* FindDataFileEntry(const DataFileListing& listing, const std::string& name);

}  // namespace nb
