#pragma once
// Limits applied to every size and count taken from a data file before it is
// trusted. Real data files hold tens to a few hundred small entries, so the
// limits only stop hostile or damaged archives.
#include <cstddef>
#include <cstdint>

namespace nb {

// Largest entry (uncompressed) that is extracted at all. Stays below 2 GiB so
// that sizes fit the signed 32-bit values the engine passes around.
inline constexpr std::uint64_t kMaxEntrySize = 0x7FFFFFFFu;

// Largest entry extracted into memory. The project files are kilobytes to a
// few megabytes; the cap keeps a 32-bit process from being asked for an
// allocation it cannot satisfy. Extraction to a folder streams to disk and
// only needs kMaxEntrySize.
inline constexpr std::uint64_t kMaxInMemoryEntrySize = 256u * 1024u * 1024u;

// Most entries listed; more than the classic ZIP format can count.
inline constexpr std::uint64_t kMaxEntryCount = 65535;

// Longest entry name the writer accepts: the 16-bit length field of the
// format. Bounding it ourselves also keeps minizip's writer away from the
// length overflow it does not guard against.
inline constexpr std::size_t kMaxEntryNameLength = 0xFFFF;

// Largest archive the writer produces: well inside the 32-bit offsets of the
// classic format, which the writer uses (no ZIP64).
inline constexpr std::uint64_t kMaxWrittenArchiveSize = 0x7FFFFFFFu;

}  // namespace nb
