#pragma once
// A byte buffer that minizip reads from or writes to through its file
// function table, so archives can be read from memory and written to memory
// with the same code as files. Every open gets a position of its own, so
// several handles can read the same buffer side by side.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/datafile/minizip_api.h"

namespace nb {

class MemoryZipFile {
public:
    MemoryZipFile() = default;
    explicit MemoryZipFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    MemoryZipFile(const MemoryZipFile&) = delete;
    MemoryZipFile& operator=(const MemoryZipFile&) = delete;

    // Functions bound to this object; it must outlive the zip handles using them.
    zlib_filefunc64_def FileFunctions();

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

    // Each moves the `position` of one open.
    std::uint64_t Read(std::uint64_t& position, void* buffer, std::uint64_t size) const;
    std::uint64_t Write(std::uint64_t& position, const void* buffer, std::uint64_t size);
    bool Seek(std::uint64_t& position, std::uint64_t offset, int origin) const;

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace nb
