/*
 * PatternBytes and RawDeflate make the content. PlainEntry and EncryptedEntry turn it into
 * RawEntry records, with every header field set by hand. AssembleZip writes a list of those
 * records through LeBytes into a complete archive. EncryptedEntry goes through EncryptForEntry,
 * which runs one PkwareCipher over a fixed header and then over the body, so the same inputs
 * always give the same bytes. TempFolder gives a test its own folder and removes it on
 * destruction; the file helpers read, write and list files there or find golden files in the test
 * data folder.
 */
#pragma once
// Helpers shared by the data-file tests: a byte-level ZIP assembler that
// does not use our writer, temporary folders, and file and text helpers.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/datafile/data_file_password.h"
#include "core/datafile/pkware_cipher.h"

namespace nb::datafile_test {

using Bytes = std::vector<std::uint8_t>;

// Each char maps to one byte and back, so text survives the round trip unchanged.
inline Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Deterministic content: compressible when `period` is small, noise otherwise.
inline Bytes PatternBytes(std::size_t size, std::uint32_t seed, std::uint32_t period = 0) {
    Bytes bytes(size);
    // The seed is mixed into the starting state, so seed 0 starts from state 1.
    std::uint32_t state = seed * 2654435761u + 1u;
    for (std::size_t i = 0; i < size; ++i) {
        // Linear congruential step, wrapping modulo 2^32; the state advances even when period is
        // set, though then it goes unused.
        state = state * 1664525u + 1013904223u;
        // With period 3 the bytes run a, b, c, a, b, c; with period 0 each byte is the top 8 bits
        // of the state.
        bytes[i] = period ? static_cast<std::uint8_t>('a' + (i % period)) : static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

inline std::uint32_t Crc32Of(const Bytes& bytes) {
    // Starting from 0 gives the plain CRC-32 that ZIP headers store.
    return static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

inline Bytes RawDeflate(const Bytes& content) {
    z_stream stream{};
    // Negative window bits make zlib write raw deflate with no zlib header or trailer, the form
    // ZIP method 8 stores.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the buffer for the worst case, so the single Z_FINISH call finishes the
    // stream and total_out is the true length.
    Bytes out(deflateBound(&stream, static_cast<uLong>(content.size())));
    stream.next_in = const_cast<Bytef*>(content.data());
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Little-endian byte appender.
class LeBytes {
public:
    // Every appender returns *this, so a whole header can be written as one chain.
    LeBytes& U8(std::uint8_t v) { bytes_.push_back(v); return *this; }
    // Low byte first: U32(0x04034b50) appends 50 4b 03 04.
    LeBytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    LeBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    LeBytes& Raw(const Bytes& v) { bytes_.insert(bytes_.end(), v.begin(), v.end()); return *this; }
    LeBytes& Text(const std::string& v) { bytes_.insert(bytes_.end(), v.begin(), v.end()); return *this; }
    std::size_t Size() const { return bytes_.size(); }
    const Bytes& Get() const { return bytes_; }

private:
    Bytes bytes_;
};

// One entry as stored: every header field given explicitly.
struct RawEntry {
    std::string name;
    // 0 keeps the bytes as they are, 8 marks them deflated.
    std::uint16_t method = 0;
    // kZipFlagDataDescriptor here makes AssembleZip write a data descriptor and makes
    // EncryptedEntry take the check byte from the time.
    std::uint16_t flags = 0;
    // Fixed default, so every built archive is the same; the high byte of its time half is 0x64.
    std::uint32_t dosDateTime = 0x58656464u;
    // CRC and size of the plain content, not of raw.
    std::uint32_t crc = 0;
    std::uint32_t uncompressedSize = 0;
    Bytes raw;                   // as stored (header included when encrypted)
    std::uint32_t compressedSizeOverride = 0;  // non-zero: written instead of raw.size()
};

// The stored bytes of an encrypted entry: encryption header with fixed
// "random" bytes, then `data` (already compressed if it is to be).
inline Bytes EncryptForEntry(const Bytes& data, std::uint8_t checkByte,
                             const std::string& password = kDataFilePassword) {
    // A fresh cipher, so the keys start from the password alone.
    PkwareCipher cipher(password);
    // The header is kHeaderSize-1 chosen bytes plus the check byte; the fixed values 0xA0, 0xA7,
    // 0xAE and on keep the output repeatable.
    std::array<std::uint8_t, PkwareCipher::kHeaderSize - 1> random{};
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<std::uint8_t>(0xA0 + i * 7);
    // Encrypting the header advances the cipher's keys, so the body must be encrypted afterwards
    // with this same object; a reader decrypts in that same order.
    const PkwareCipher::Header header = cipher.EncryptHeader(random, checkByte);
    Bytes raw(header.begin(), header.end());
    // Copied so that the caller's data stays unchanged.
    Bytes body = data;
    cipher.Encrypt(body.data(), body.size());
    raw.insert(raw.end(), body.begin(), body.end());
    return raw;
}

// An encrypted entry built field by field: CRC and sizes from the plain
// content, stored or deflated, check byte as the format demands.
inline RawEntry EncryptedEntry(const std::string& name, const Bytes& content, bool deflate,
                               std::uint16_t extraFlags = 0, const std::string& password = kDataFilePassword) {
    RawEntry entry;
    entry.name = name;
    entry.method = deflate ? 8 : 0;
    entry.flags = static_cast<std::uint16_t>(kZipFlagEncrypted | extraFlags);
    // CRC and size describe the plain content even when raw is deflated and encrypted.
    entry.crc = Crc32Of(content);
    entry.uncompressedSize = static_cast<std::uint32_t>(content.size());
    // With a data descriptor the local header carries no CRC, so the check byte is the time's high
    // byte: 0x58656464 >> 8, cast to a byte, is 0x64. Otherwise it is the CRC's top byte, e.g.
    // 0xA1 for 0xA1B2C3D4.
    const std::uint8_t check = (extraFlags & kZipFlagDataDescriptor)
                                   ? static_cast<std::uint8_t>(entry.dosDateTime >> 8)
                                   : static_cast<std::uint8_t>(entry.crc >> 24);
    // Deflating comes before encrypting, so raw is the header followed by the compressed
    // ciphertext, and its length is the compressed size AssembleZip writes.
    entry.raw = EncryptForEntry(deflate ? RawDeflate(content) : content, check, password);
    return entry;
}

// Stored and unencrypted: method and flags stay 0 and raw is the content itself.
inline RawEntry PlainEntry(const std::string& name, const Bytes& content) {
    RawEntry entry;
    entry.name = name;
    entry.crc = Crc32Of(content);
    entry.uncompressedSize = static_cast<std::uint32_t>(content.size());
    entry.raw = content;
    return entry;
}

// Local headers with data (and a data descriptor when flag bit 3 is set),
// central directory, end record: the classic layout, no ZIP64.
inline Bytes AssembleZip(const std::vector<RawEntry>& entries) {
    LeBytes out;
    std::vector<std::uint32_t> offsets;
    for (const RawEntry& e : entries) {
        const std::uint32_t compressed =
            e.compressedSizeOverride ? e.compressedSizeOverride : static_cast<std::uint32_t>(e.raw.size());
        const bool descriptor = (e.flags & kZipFlagDataDescriptor) != 0;
        // The start of each local header is kept for its central directory record.
        offsets.push_back(static_cast<std::uint32_t>(out.Size()));
        // Local header: signature, version 20, flags, method, DOS date-time.
        out.U32(0x04034b50).U16(20).U16(e.flags).U16(e.method).U32(e.dosDateTime);
        // With a data descriptor the local CRC and sizes are zero and the real values follow the
        // data.
        out.U32(descriptor ? 0 : e.crc).U32(descriptor ? 0 : compressed).U32(descriptor ? 0 : e.uncompressedSize);
        // Name length, extra length 0, the name, then the bytes as stored.
        out.U16(static_cast<std::uint16_t>(e.name.size())).U16(0).Text(e.name).Raw(e.raw);
        // Descriptor with its signature, written right after the entry's data.
        if (descriptor) out.U32(0x08074b50).U32(e.crc).U32(compressed).U32(e.uncompressedSize);
    }
    const std::uint32_t directoryStart = static_cast<std::uint32_t>(out.Size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RawEntry& e = entries[i];
        const std::uint32_t compressed =
            e.compressedSizeOverride ? e.compressedSizeOverride : static_cast<std::uint32_t>(e.raw.size());
        // Central record: signature, version made by and version needed both 20, then the same
        // flags, method and time as the local header.
        out.U32(0x02014b50).U16(20).U16(20).U16(e.flags).U16(e.method).U32(e.dosDateTime);
        // The central directory holds the real CRC and sizes whether or not a descriptor is used.
        out.U32(e.crc).U32(compressed).U32(e.uncompressedSize);
        // Extra, comment, disk and internal attribute fields are 0, external attributes are 0,
        // then the local header's offset.
        out.U16(static_cast<std::uint16_t>(e.name.size())).U16(0).U16(0).U16(0).U16(0).U32(0).U32(offsets[i]);
        out.Text(e.name);
    }
    const std::uint32_t directorySize = static_cast<std::uint32_t>(out.Size()) - directoryStart;
    // End record: signature, both disk numbers 0, the entry count for this disk and in total,
    // directory size and start, comment length 0.
    out.U32(0x06054b50).U16(0).U16(0);
    out.U16(static_cast<std::uint16_t>(entries.size())).U16(static_cast<std::uint16_t>(entries.size()));
    out.U32(directorySize).U32(directoryStart).U16(0);
    return out.Get();
}

// A fresh folder under the system's temporary folder, removed with its
// content at the end of the test.
class TempFolder {
public:
    TempFolder() {
        // The counter is shared by all instances and keeps names apart even when std::rand repeats
        // a value.
        static std::atomic<unsigned> counter{0};
        const auto base = std::filesystem::temp_directory_path();
        // create_directory returns false when the path already exists, so the loop tries new names
        // until it creates a fresh folder; other failures throw.
        for (;;) {
            path_ = base / ("nb_datafile_" + std::to_string(std::rand()) + "_" + std::to_string(counter++));
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // No copies, so only one object removes each folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline Bytes ReadFileBytes(const std::string& path) {
    // A missing or unreadable file gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    // trunc drops any earlier content of the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> FolderFileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Only names are kept, subfolders included; they are sorted because directory order is
    // unspecified.
    for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// NB_TEST_DATA names the test data folder; golden archives sit in its datafile subfolder.
inline std::string GoldenPath(const std::string& name) { return std::string(NB_TEST_DATA) + "/datafile/" + name; }

}  // namespace nb::datafile_test
