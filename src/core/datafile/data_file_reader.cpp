/*
 * Reads a data file through one Archive, which owns minizip's handle together with the file
 * functions and bytes it reads through. Both open paths build the Archive and then
 * ListOpenedArchive, which walks the whole directory into listing_ and closes everything on
 * failure. Extraction needs a successful open first (otherwise kNotOpen): Access hands the handle
 * to an EntryDataStream, whose stored bytes go in chunks through an EntryContentDecoder to a sink.
 * ExtractToMemory collects the sink's output in a vector; ExtractAllToFolder checks every entry
 * first and then hands the list to the side-by-side extractor.
 */
#include "core/datafile/data_file_reader.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/datafile/data_file_limits.h"
#include "core/datafile/entry_data_stream.h"
#include "core/datafile/memory_zip_io.h"
#include "core/datafile/safe_entry_name.h"
#include "core/datafile/short_read_guard.h"
#include "core/datafile/side_by_side_extraction.h"
#include "core/datafile/zip_handles.h"

namespace nb {

namespace {

// Stored bytes read at a time for one entry.
constexpr std::size_t kRawChunk = 128 * 1024;
// Memory reserved ahead for an in-memory extraction; beyond it the buffer
// grows with the content actually produced, never with the declared size.
constexpr std::uint64_t kMaxReserve = 16u * 1024u * 1024u;

// Every directory failure carries the same kind; the detail says which step or entry index failed.
DataFileResult DirectoryDamaged(const std::string& what) {
    return DataFileResult::Fail(EDataFileError::kDirectoryDamaged, what);
}

}  // namespace

// Members are destroyed in reverse order: the handle first, then what its
// file functions point to.
struct DataFileReader::Archive {
    // Owns the bytes the memory file functions read from; null for archives opened from a path.
    std::unique_ptr<MemoryZipFile> memory;  // only for archives in memory
    std::unique_ptr<ShortReadGuard> guard;
    std::string name;
    // The guarded copy whose address unzOpen2_64 receives, so it must live as long as the handle.
    zlib_filefunc64_def functions{};  // guarded
    // Declared last so it is destroyed first, while the guard and the memory bytes still exist.
    UnzipHandle handle;

    // Opens at once; a failed open leaves the handle null, which ListOpenedArchive turns into
    // kOpenFailed.
    Archive(std::string archiveName, const zlib_filefunc64_def& inner, std::unique_ptr<MemoryZipFile> bytes)
        : memory(std::move(bytes)), guard(std::make_unique<ShortReadGuard>(inner)), name(std::move(archiveName)) {
        // Filled before unzOpen2_64 runs, because minizip keeps using these functions for every
        // later read.
        functions = guard->FileFunctions();
        handle.reset(unzOpen2_64(name.c_str(), &functions));
    }
};

DataFileReader::DataFileReader(std::string password) : password_(std::move(password)) {}

DataFileReader::~DataFileReader() = default;

// Clears the listing too, so after a failed open List() is empty and IsOpen() is false.
void DataFileReader::Close() {
    listing_.clear();
    archive_.reset();
}

// Callers check archive_ first; the name pointer refers to the Archive's string and is valid only
// while the archive stays open.
ArchiveAccess DataFileReader::Access() const {
    ArchiveAccess access;
    access.handle = archive_->handle.get();
    access.functions = archive_->functions;
    access.name = archive_->name.c_str();
    return access;
}

DataFileResult DataFileReader::OpenFile(const std::string& path) {
    // Opening again discards the previous archive and listing before anything else.
    Close();
    zlib_filefunc64_def functions{};
    fill_fopen64_filefunc(&functions);
    archive_ = std::make_unique<Archive>(path, functions, nullptr);
    DataFileResult opened = ListOpenedArchive();
    // kOpenFailed carries no detail of its own, so the path is supplied here for diagnostics.
    if (!opened && opened.detail.empty()) opened.detail = path;
    return opened;
}

DataFileResult DataFileReader::OpenMemory(std::vector<std::uint8_t> bytes) {
    Close();
    auto memory = std::make_unique<MemoryZipFile>(std::move(bytes));
    const zlib_filefunc64_def functions = memory->FileFunctions();
    // The name is only handed through to the memory file functions' open.
    archive_ = std::make_unique<Archive>("memory", functions, std::move(memory));
    return ListOpenedArchive();
}

// Any failure closes the archive, so a partly read listing is never left behind.
DataFileResult DataFileReader::ListOpenedArchive() {
    DataFileResult listed =
        archive_->handle ? ReadListing() : DataFileResult::Fail(EDataFileError::kOpenFailed, {});
    if (!listed) Close();
    return listed;
}

DataFileResult DataFileReader::ReadListing() {
    unzFile archive = archive_->handle.get();
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(archive, &global) != UNZ_OK) return DirectoryDamaged("no directory information");
    // The announced count is checked before the walk; an empty directory succeeds without calling
    // unzGoToFirstFile.
    if (global.number_entry > kMaxEntryCount)
        return DataFileResult::Fail(EDataFileError::kTooManyEntries, std::to_string(global.number_entry));
    if (global.number_entry == 0) return DataFileResult::Ok();

    std::vector<char> name;
    int status = unzGoToFirstFile(archive);
    for (;;) {
        // Reached with the status of the first or next step; end of list returns earlier, so any
        // status other than UNZ_OK here means a damaged directory.
        if (status != UNZ_OK) return DirectoryDamaged("entry " + std::to_string(listing_.size()));
        unz_file_info64 info{};
        // The first call only learns the name length; the second fills the buffer sized from it.
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return DirectoryDamaged("entry " + std::to_string(listing_.size()));
        // The length is a 16-bit field; the buffer follows it, not the other way round.
        name.assign(static_cast<std::size_t>(std::min<std::uint64_t>(info.size_filename, 0xFFFF)) + 1, '\0');
        if (unzGetCurrentFileInfo64(archive, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            return DirectoryDamaged("entry " + std::to_string(listing_.size()));
        unz64_file_pos position{};
        if (unzGetFilePos64(archive, &position) != UNZ_OK)
            return DirectoryDamaged("entry " + std::to_string(listing_.size()));

        DataFileEntry entry;
        // The name takes exactly the recorded length in bytes; the extra slot only holds the
        // terminator minizip writes.
        entry.name.assign(name.data(), name.size() - 1);
        entry.uncompressedSize = info.uncompressed_size;
        entry.compressedSize = info.compressed_size;
        entry.crc = static_cast<std::uint32_t>(info.crc);
        entry.method = static_cast<std::uint16_t>(info.compression_method);
        entry.flags = static_cast<std::uint16_t>(info.flag);
        entry.dosDateTime = static_cast<std::uint32_t>(info.dosDate);
        entry.directoryOffset = position.pos_in_zip_directory;
        entry.directoryIndex = position.num_of_file;
        listing_.push_back(std::move(entry));
        // Guards a walk that yields more entries than the limit even when the announced count was
        // within it.
        if (listing_.size() > kMaxEntryCount)
            return DataFileResult::Fail(EDataFileError::kTooManyEntries, std::to_string(listing_.size()));

        status = unzGoToNextFile(archive);
        // Any other status loops back and fails at the check at the top.
        if (status == UNZ_END_OF_LIST_OF_FILE) return DataFileResult::Ok();
    }
}

// Checks open state, method support and the size limit before touching the entry's local header,
// so a refused entry reads no data.
DataFileResult DataFileReader::ExtractEntry(const DataFileEntry& entry, const ContentSink& sink) {
    if (!archive_) return DataFileResult::Fail(EDataFileError::kNotOpen, entry.name);
    DataFileResult supported = EntryContentDecoder::CheckSupported(entry);
    if (!supported) return supported;
    if (entry.uncompressedSize > kMaxEntrySize)
        return DataFileResult::Fail(EDataFileError::kEntryTooLarge, entry.name);

    EntryDataStream data(Access());
    DataFileResult started = data.Start(entry);
    if (!started) return started;
    EntryContentDecoder decoder(entry, password_, sink);
    std::vector<std::uint8_t> raw;
    try {
        // The buffer is the smaller of the stored size and 128 KiB: a 40 KiB entry gets a 40 KiB
        // buffer, a 1 MiB entry is read in eight chunks.
        raw.resize(static_cast<std::size_t>(std::min<std::uint64_t>(entry.compressedSize, kRawChunk)));
    } catch (const std::bad_alloc&) {
        return DataFileResult::Fail(EDataFileError::kOutOfMemory, entry.name);
    }
    while (!decoder.StreamEnded()) {
        std::size_t count = 0;
        DataFileResult read = data.Read(raw.data(), raw.size(), count);
        if (!read) return read;
        // No more stored bytes; Finish decides whether the stream ended too early and checks size
        // and CRC.
        if (count == 0) break;
        DataFileResult fed = decoder.Feed(raw.data(), count);
        if (!fed) return fed;
    }
    return decoder.Finish();
}

// The open state is checked before the lookup, so a closed reader reports kNotOpen rather than
// kEntryNotFound.
DataFileResult DataFileReader::ExtractToMemory(const std::string& name, std::vector<std::uint8_t>& content) {
    content.clear();
    if (!archive_) return DataFileResult::Fail(EDataFileError::kNotOpen, name);
    const DataFileEntry* entry = Find(name);
    if (!entry) return DataFileResult::Fail(EDataFileError::kEntryNotFound, name);
    return ExtractToMemory(*entry, content);
}

DataFileResult DataFileReader::ExtractToMemory(const DataFileEntry& entry, std::vector<std::uint8_t>& content) {
    content.clear();
    // Checked before any allocation. Because the reserve is capped, a 100 MiB declared size
    // reserves only 16 MiB, and the rest grows only as real content arrives.
    if (entry.uncompressedSize > kMaxInMemoryEntrySize)
        return DataFileResult::Fail(EDataFileError::kEntryTooLarge, entry.name);
    std::vector<std::uint8_t> buffer;
    try {
        buffer.reserve(static_cast<std::size_t>(std::min(entry.uncompressedSize, kMaxReserve)));
    } catch (const std::bad_alloc&) {
        return DataFileResult::Fail(EDataFileError::kOutOfMemory, entry.name);
    }
    // An allocation failure while appending becomes kOutOfMemory instead of an exception leaving
    // the sink.
    DataFileResult extracted = ExtractEntry(entry, [&](const std::uint8_t* data, std::size_t size) {
        try {
            buffer.insert(buffer.end(), data, data + size);
        } catch (const std::bad_alloc&) {
            return DataFileResult::Fail(EDataFileError::kOutOfMemory, entry.name);
        }
        return DataFileResult::Ok();
    });
    // Swapped in only on success, so content stays as cleared above when anything fails.
    if (extracted) content.swap(buffer);
    return extracted;
}

DataFileResult DataFileReader::ExtractAllToFolder(const std::string& folder, const SkipEntry& skip,
                                                  std::vector<std::string>& written) {
    written.clear();
    if (!archive_) return DataFileResult::Fail(EDataFileError::kNotOpen, folder);
    if (folder.empty()) return DataFileResult::Fail(EDataFileError::kBadArgument, "empty destination folder");

    // Every entry is checked before anything is written; the first problem in listing order fails
    // the whole call.
    std::vector<const DataFileEntry*> wanted;
    for (const DataFileEntry& entry : listing_) {
        // Skip is tested first, so a skipped entry with an unsafe name or unsupported method does
        // not fail the call.
        if (skip && skip(entry)) continue;
        const std::string unsafe = WhyEntryNameIsUnsafe(entry.name);
        if (!unsafe.empty())
            return DataFileResult::Fail(EDataFileError::kUnsafeEntryName, "\"" + entry.name + "\": " + unsafe);
        DataFileResult supported = EntryContentDecoder::CheckSupported(entry);
        if (!supported) return supported;
        if (entry.uncompressedSize > kMaxEntrySize)
            return DataFileResult::Fail(EDataFileError::kEntryTooLarge, entry.name);
        wanted.push_back(&entry);
    }

    // The pointers in wanted refer to listing_, which stays unchanged during the extraction.
    return ExtractEntriesSideBySide(wanted, folder, password_, Access(), PkwareCipher::kMaxSideBySide, written);
}

}  // namespace nb
