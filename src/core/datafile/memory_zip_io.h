#pragma once
// A byte buffer that minizip reads from or writes to through its file
// function table, so archives can be read from memory and written to memory
// with the same code as files.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/datafile/minizip_api.h"

namespace nb {

class CMemoryZipFile {
public:
    CMemoryZipFile() = default;
    explicit CMemoryZipFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    CMemoryZipFile(const CMemoryZipFile&) = delete;
    CMemoryZipFile& operator=(const CMemoryZipFile&) = delete;

    // Functions bound to this object; it must outlive the zip handle using them.
    zlib_filefunc64_def FileFunctions();

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

    std::uint64_t Read(void* buffer, std::uint64_t size);
    std::uint64_t Write(const void* buffer, std::uint64_t size);
    bool Seek(std::uint64_t offset, int origin);
    std::uint64_t Tell() const { return position_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

}  // namespace nb
