#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace nb {

// Raised by ArchiveReader when the bytes do not form a valid archive
// (truncated, unknown class, bad object tag, object of the wrong class...),
// and by ArchiveWriter for values the format cannot hold.
//
// Record Read functions read many fields in a row without checking each one;
// a malformed archive unwinds out of all of them at once. Exactly one
// top-level loader catches it (see TryReadArchive in archive_read_result.h)
// and turns it into a result object, so the exception never leaves the
// loading code.
class ArchiveException : public std::runtime_error {
public:
    ArchiveException(const std::string& message, std::size_t offset)
        : std::runtime_error(message), m_offset(offset) {}

    // Byte offset in the archive where the offending item starts.
    std::size_t Offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

}  // namespace nb
