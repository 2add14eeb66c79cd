#pragma once
// An entry's stored bytes (encryption header, encrypted and possibly
// deflated data), read through a stream of our own on the archive.
//
// minizip's handle finds the entry's data and checks its local header; the
// data itself is read in blocks as large as the caller's buffer, straight
// into it, where it is then decrypted in place. (minizip's raw reads seek
// before every 16 KiB, copy byte by byte and compute a CRC-32 of the stored
// bytes that nothing uses.) Each stream has its own position, so several
// entries of one archive can be read at the same time.
#include <cstddef>
#include <cstdint>

#include "core/datafile/data_file_entry.h"
#include "core/datafile/data_file_result.h"
#include "core/datafile/minizip_api.h"

namespace nb {

// The open archive: minizip's handle, and the file functions and name it
// was opened with, which open the streams the data is read through.
struct ArchiveAccess {
    unzFile handle = nullptr;
    zlib_filefunc64_def functions{};
    const void* name = nullptr;
};

class EntryDataStream {
public:
    explicit EntryDataStream(const ArchiveAccess& archive) : archive_(archive) {}
    ~EntryDataStream();
    EntryDataStream(const EntryDataStream&) = delete;
    EntryDataStream& operator=(const EntryDataStream&) = delete;

    // Positions the stream at the data of `entry` (opened on first use; the
    // same stream serves one entry after another). Errors: kDirectoryDamaged,
    // kEntryDamaged (bad local header, the data cannot be reached).
    DataFileResult Start(const DataFileEntry& entry);
    // Reads the next block, up to `capacity` bytes; `count` is 0 once the
    // entry's data is all read. A short read is kEntryDamaged.
    DataFileResult Read(std::uint8_t* buffer, std::size_t capacity, std::size_t& count);

private:
    const ArchiveAccess archive_;
    voidpf stream_ = nullptr;
    const DataFileEntry* entry_ = nullptr;
    std::uint64_t left_ = 0;
};

}  // namespace nb
