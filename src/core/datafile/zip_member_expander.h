#pragma once
// The memory-to-memory form of one ZIP member that the server file carries:
// a central-directory file header (signature 50 4B 01 02, 46 bytes, then
// name, extra field and comment) directly followed by the member's data,
// stored or deflated, without encryption. Expands it with the same bounded,
// size- and CRC-checked decoder as the data-file entries.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/datafile/data_file_result.h"

namespace nb {

// `expectedSize` is the size the container announces for the content; the
// member's header must say the same, and at most kMaxInMemoryEntrySize.
// Errors: kEntryDamaged (no header, data beyond `size`, bad compressed
// data), kUnsupportedEntry (method, encryption), kEntryTooLarge,
// kSizeMismatch, kCrcMismatch, kOutOfMemory. On failure `content` is empty.
DataFileResult ExpandZipMember(const std::uint8_t* data, std::size_t size, std::uint64_t expectedSize,
                               std::vector<std::uint8_t>& content);

}  // namespace nb
