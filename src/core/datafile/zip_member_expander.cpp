/*
 * Parses a central-directory header at the start of a buffer into a DataFileEntry. It checks that
 * the data lies inside the buffer, that the method is supported, that the member is unencrypted
 * and that its size matches the caller's. It then feeds the data through an EntryContentDecoder
 * whose sink appends to a local buffer. The result reaches `content` only after decoding and
 * finishing both succeed.
 */
#include "core/datafile/zip_member_expander.h"

#include <new>

#include "core/datafile/data_file_limits.h"
#include "core/datafile/entry_content_decoder.h"

namespace nb {

namespace {

constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50u;
// Reserved ahead; beyond it the buffer grows with the content produced, not
// with the size announced.
constexpr std::uint64_t kMaxReserve = 16u * 1024u * 1024u;

std::uint32_t ReadLe(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    // Little-endian: the bytes 50 4B 01 02 give 0x02014b50.
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

DataFileResult Damaged(const char* what) { return DataFileResult::Fail(EDataFileError::kEntryDamaged, what); }

}  // namespace

DataFileResult ExpandZipMember(const std::uint8_t* data, std::size_t size, std::uint64_t expectedSize,
                               std::vector<std::uint8_t>& content) {
    content.clear();
    if (!data || size < kCentralHeaderSize || ReadLe(data, 4) != kCentralHeaderSignature)
        return Damaged("no member header");
    DataFileEntry entry;
    entry.name = "member";
    entry.flags = static_cast<std::uint16_t>(ReadLe(data + 8, 2));
    entry.method = static_cast<std::uint16_t>(ReadLe(data + 10, 2));
    entry.dosDateTime = ReadLe(data + 12, 4);
    entry.crc = ReadLe(data + 16, 4);
    entry.compressedSize = ReadLe(data + 20, 4);
    entry.uncompressedSize = ReadLe(data + 24, 4);
    // Data starts after the fixed header plus the name, extra field and comment lengths read at
    // offsets 28, 30 and 32.
    const std::size_t start =
        kCentralHeaderSize + ReadLe(data + 28, 2) + ReadLe(data + 30, 2) + ReadLe(data + 32, 2);
    // Testing start first keeps size - start from wrapping: with size 100 and start 60, a
    // compressed size of 50 exceeds the 40 bytes left.
    if (start > size || entry.compressedSize > size - start) return Damaged("member data beyond the buffer");

    DataFileResult supported = EntryContentDecoder::CheckSupported(entry);
    if (!supported) return supported;
    // No password is ever given for this member.
    if (entry.flags & 0x0001) return DataFileResult::Fail(EDataFileError::kUnsupportedEntry, "encrypted member");
    if (expectedSize > kMaxInMemoryEntrySize) return DataFileResult::Fail(EDataFileError::kEntryTooLarge, "member");
    if (entry.uncompressedSize != expectedSize)
        return DataFileResult::Fail(EDataFileError::kSizeMismatch, "member header and container disagree");

    std::vector<std::uint8_t> buffer;
    std::vector<std::uint8_t> raw;
    // Both allocations sit inside the try, so a failed reservation or copy becomes kOutOfMemory.
    try {
        buffer.reserve(static_cast<std::size_t>(expectedSize < kMaxReserve ? expectedSize : kMaxReserve));
        raw.assign(data + start, data + start + entry.compressedSize);
    } catch (const std::bad_alloc&) {
        return DataFileResult::Fail(EDataFileError::kOutOfMemory, "member");
    }
    EntryContentDecoder decoder(entry, {}, [&](const std::uint8_t* bytes, std::size_t count) {
        // The sink turns bad_alloc into a failure result, which it returns to the decoder.
        try {
            buffer.insert(buffer.end(), bytes, bytes + count);
        } catch (const std::bad_alloc&) {
            return DataFileResult::Fail(EDataFileError::kOutOfMemory, "member");
        }
        return DataFileResult::Ok();
    });
    DataFileResult decoded = decoder.Feed(raw.data(), raw.size());
    if (decoded) decoded = decoder.Finish();
    // Swapping on success only keeps content empty after any failure.
    if (decoded) content.swap(buffer);
    return decoded;
}

}  // namespace nb
