/*
 * Builds a data file in two phases. Add checks each entry, encodes it at once (optionally
 * deflated, then encrypted with random header bytes) and keeps the result in entries_, along with
 * a running estimate of the archive size. FinishToMemory or FinishToFile then opens a minizip
 * writer, writes every prepared entry in raw mode and closes it, which writes the central
 * directory. All entries share the DOS time fixed at construction, and a fixed seed in the options
 * makes the random header bytes repeatable.
 */
#include "core/datafile/data_file_writer.h"

#include <cstdio>
#include <ctime>
#include <new>
#include <utility>

#include "core/datafile/data_file_limits.h"
#include "core/datafile/memory_zip_io.h"
#include "core/datafile/zip_handles.h"

namespace nb {

namespace {

// Fixed header sizes for the size estimate; the entries carry no extra fields or comments.
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint64_t kCentralHeaderSize = 46;
// "Version made by": MS-DOS and FAT file attributes, as the engine's platform.
constexpr uLong kMadeByDos = 0;

// A seed from the options gives the same header bytes every run, so equal input yields identical
// archives.
std::uint32_t RandomSeed(const DataFileWriterOptions& options) {
    if (options.randomSeed) return *options.randomSeed;
    std::random_device device;
    return device();
}

DataFileResult WriteFailed(const std::string& what) { return DataFileResult::Fail(EDataFileError::kWriteFailed, what); }

}  // namespace

// Packs local time into the DOS format. Example: 13:45:30 gives (13 << 11) | (45 << 5) | 15 =
// 28079 in the low half; the date half uses year offset from 1980, month and day in 7, 4 and 5
// bits.
std::uint32_t CurrentDosDateTime() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // A failed conversion or a year before the format's base falls back to the smallest valid
    // value instead of a negative year field.
    if (!local || local->tm_year < 80) return 0x00210000u;  // 1980-01-01 00:00:00
    const std::uint32_t date = static_cast<std::uint32_t>(((local->tm_year - 80) << 9) | ((local->tm_mon + 1) << 5) |
                                                          local->tm_mday);
    const std::uint32_t time =
        static_cast<std::uint32_t>((local->tm_hour << 11) | (local->tm_min << 5) | (local->tm_sec / 2));
    return (date << 16) | time;
}

// Members initialize in declaration order, and both later ones read options_, so options_ must
// stay declared before them.
DataFileWriter::DataFileWriter(DataFileWriterOptions options)
    : options_(std::move(options)),
      dosDateTime_(options_.dosDateTime ? *options_.dosDateTime : CurrentDosDateTime()),
      random_(RandomSeed(options_)) {}

DataFileResult DataFileWriter::Add(const std::string& name, const std::vector<std::uint8_t>& content,
                                   EEntryCompression compression) {
    // The name reaches minizip as a C string, so an embedded NUL would cut it short.
    if (name.empty() || name.size() > kMaxEntryNameLength || name.find('\0') != std::string::npos)
        return DataFileResult::Fail(EDataFileError::kBadArgument, "entry name length or NUL");
    if (content.size() > kMaxEntrySize) return DataFileResult::Fail(EDataFileError::kEntryTooLarge, name);

    HeaderRandomBytes randomBytes{};
    // Each header byte takes the top eight bits of one 32-bit generator output.
    for (std::uint8_t& byte : randomBytes) byte = static_cast<std::uint8_t>(random_() >> 24);
    PreparedEntry prepared;
    prepared.name = name;
    DataFileResult encoded = EncodeEntryContent(content.data(), content.size(),
                                                compression == EEntryCompression::kDeflated, options_.password,
                                                randomBytes, prepared.encoded);
    if (!encoded) return encoded;

    // Both headers and the name twice (local and central copy) plus the encoded bytes: a 5-byte
    // name with 100 raw bytes counts 30 + 46 + 10 + 100 = 186. A refused entry leaves the writer
    // unchanged.
    const std::uint64_t entrySize =
        kLocalHeaderSize + kCentralHeaderSize + 2 * name.size() + prepared.encoded.raw.size();
    if (archiveSize_ + entrySize > kMaxWrittenArchiveSize)
        return DataFileResult::Fail(EDataFileError::kEntryTooLarge, name + ": archive would be too large");
    try {
        entries_.push_back(std::move(prepared));
    } catch (const std::bad_alloc&) {
        return DataFileResult::Fail(EDataFileError::kOutOfMemory, name);
    }
    archiveSize_ += entrySize;
    return DataFileResult::Ok();
}

DataFileResult DataFileWriter::WriteEntries(void* zip) {
    zip_fileinfo info{};
    info.dosDate = dosDateTime_;
    for (const PreparedEntry& entry : entries_) {
        const EncodedEntry& encoded = entry.encoded;
        const int level = encoded.method == 0 ? 0 : Z_DEFAULT_COMPRESSION;
        // Raw mode (the 1 after the level) with no password: minizip writes the already encrypted
        // bytes unchanged and only sets the encryption flag in the headers.
        if (zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, encoded.method,
                                 level, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByDos,
                                 kZipFlagEncrypted) != ZIP_OK)
            return WriteFailed(entry.name + ": entry header");
        // The size check in Add keeps every raw buffer below 0x7FFFFFFF, so the cast to unsigned
        // loses nothing.
        if (zipWriteInFileInZip(zip, encoded.raw.data(), static_cast<unsigned>(encoded.raw.size())) != ZIP_OK)
            return WriteFailed(entry.name + ": entry data");
        // Raw mode leaves the CRC and uncompressed size to the caller; the values come from the
        // encoding step.
        if (zipCloseFileInZipRaw(zip, static_cast<uLong>(encoded.uncompressedSize), encoded.crc) != ZIP_OK)
            return WriteFailed(entry.name + ": entry sizes");
    }
    return DataFileResult::Ok();
}

// memory is declared before zip, so the handle is destroyed before the bytes it writes into;
// archive is filled only after the central directory was written.
DataFileResult DataFileWriter::FinishToMemory(std::vector<std::uint8_t>& archive) {
    archive.clear();
    MemoryZipFile memory;
    zlib_filefunc64_def functions = memory.FileFunctions();
    ZipHandle zip(zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &functions));
    if (!zip.Get()) return WriteFailed("cannot start the archive");
    DataFileResult written = WriteEntries(zip.Get());
    if (!written) return written;
    if (!zip.Close()) return WriteFailed("central directory");
    archive = memory.TakeBytes();
    return DataFileResult::Ok();
}

DataFileResult DataFileWriter::FinishToFile(const std::string& path) {
    DataFileResult written = DataFileResult::Ok();
    {
        ZipHandle zip(zipOpen64(path.c_str(), APPEND_STATUS_CREATE));
        if (!zip.Get()) return WriteFailed("cannot create " + path);
        written = WriteEntries(zip.Get());
        if (written && !zip.Close()) written = WriteFailed("central directory of " + path);
    }
    if (!written) std::remove(path.c_str());
    return written;
}

}  // namespace nb
