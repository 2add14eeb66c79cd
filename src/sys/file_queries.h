#pragma once
// Questions about one file: its size, short name, checksum and whether another
// program holds it open.
#include <cstdint>
#include <string>

namespace nb {

// False when the size cannot be read.
bool ReadFileSize(const std::string& path, std::uint64_t& size);

// The short (8.3) form of an existing path; false when the system has none.
bool ReadShortPath(const std::string& path, std::string& shortPath);

// The zip CRC-32 of the whole content; false when the file cannot be read.
bool ReadFileCrc32(const std::string& path, std::uint32_t& crc);

enum class FileUse { Free, InUse, Missing };
// In use exactly when opening the file for writing fails with a sharing violation.
FileUse QueryFileUse(const std::string& path);

}  // namespace nb
