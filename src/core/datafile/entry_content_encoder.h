#pragma once
// Prepares one entry for the writer: CRC-32 of the content, optional raw
// deflate, then the PKWARE encryption header and encryption. The result is
// the entry's raw data exactly as it is stored in the archive.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datafile/data_file_result.h"
#include "core/datafile/pkware_cipher.h"

namespace nb {

struct EncodedEntry {
    std::uint16_t method = 0;  // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint64_t uncompressedSize = 0;
    std::vector<std::uint8_t> raw;  // encryption header + encrypted data
};

using HeaderRandomBytes = std::array<std::uint8_t, PkwareCipher::kHeaderSize - 1>;

// The check byte is the CRC's high byte: the writer records sizes and CRC in
// the local header, never in a trailing descriptor.
DataFileResult EncodeEntryContent(const std::uint8_t* content, std::size_t size, bool deflate,
                                  const std::string& password, const HeaderRandomBytes& randomBytes,
                                  EncodedEntry& encoded);

}  // namespace nb
