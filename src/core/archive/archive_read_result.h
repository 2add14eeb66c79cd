#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <utility>

#include "core/archive/archive_exception.h"
#include "core/archive/archive_reader.h"

namespace nb {

// Outcome of reading an archive, for code outside the loaders.
struct ArchiveReadResult {
    bool ok = true;
    std::string message;     // empty on success
    std::size_t offset = 0;  // where the bad item starts, on failure

    explicit operator bool() const { return ok; }
};

// The boundary where archive errors stop: runs `readFields(reader)` and turns
// a ArchiveException into a failed result. Loaders call this once around
// all their reading instead of checking every field. Running out of memory
// while reading is a failed result too: the reader bounds what an archive
// may make, but the process may have less than that left. What the read
// made goes with the reader and the caller's partly read records.
template <class ReadFields>
ArchiveReadResult TryReadArchive(ArchiveReader& reader, ReadFields&& readFields) {
    try {
        std::forward<ReadFields>(readFields)(reader);
        return ArchiveReadResult{};
    } catch (const ArchiveException& error) {
        return ArchiveReadResult{false, error.what(), error.Offset()};
    } catch (const std::bad_alloc&) {
        return ArchiveReadResult{false, "not enough memory to read the archive", reader.Offset()};
    }
}

}  // namespace nb
