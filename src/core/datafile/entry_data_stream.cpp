/*
 * Reads an entry's raw data through a stream of its own. Start asks minizip to find the entry and
 * check its local header, notes where the data begins, closes minizip's current file, and seeks
 * the private stream there. Read then gives out exactly compressedSize bytes.
 */
#include "core/datafile/entry_data_stream.h"

#include <algorithm>

namespace nb {

EntryDataStream::~EntryDataStream() {
    if (stream_) archive_.functions.zclose_file(archive_.functions.opaque, stream_);
}

DataFileResult EntryDataStream::Start(const DataFileEntry& entry) {
    entry_ = &entry;
    // Cleared first, so a Read after a failed Start returns count 0.
    left_ = 0;
    unz64_file_pos position{};
    position.pos_in_zip_directory = entry.directoryOffset;
    position.num_of_file = entry.directoryIndex;
    if (unzGoToFilePos64(archive_.handle, &position) != UNZ_OK)
        return DataFileResult::Fail(EDataFileError::kDirectoryDamaged, entry.name);
    int method = 0;
    int level = 0;
    // Raw mode (the last argument 1) opens the entry without inflating or decrypting; it is used
    // only to check the header and find the data offset.
    if (unzOpenCurrentFile2(archive_.handle, &method, &level, 1) != UNZ_OK)
        return DataFileResult::Fail(EDataFileError::kEntryDamaged, entry.name + ": bad local header");
    const std::uint64_t dataOffset = unzGetCurrentFileZStreamPos64(archive_.handle);
    unzCloseCurrentFile(archive_.handle);

    const zlib_filefunc64_def& io = archive_.functions;
    // The stream is opened once and then reused for later entries; the destructor closes it.
    if (!stream_)
        stream_ = io.zopen64_file(io.opaque, archive_.name, ZLIB_FILEFUNC_MODE_READ | ZLIB_FILEFUNC_MODE_EXISTING);
    if (!stream_ || io.zseek64_file(io.opaque, stream_, dataOffset, ZLIB_FILEFUNC_SEEK_SET) != 0)
        return DataFileResult::Fail(EDataFileError::kEntryDamaged, entry.name + ": raw data cannot be read");
    left_ = entry.compressedSize;
    return DataFileResult::Ok();
}

DataFileResult EntryDataStream::Read(std::uint8_t* buffer, std::size_t capacity, std::size_t& count) {
    // For example, 100 bytes left with a 64-byte buffer read as 64, then 36, then 0.
    count = static_cast<std::size_t>(std::min<std::uint64_t>(left_, capacity));
    if (count == 0) return DataFileResult::Ok();
    const zlib_filefunc64_def& io = archive_.functions;
    if (io.zread_file(io.opaque, stream_, buffer, static_cast<uLong>(count)) != count) {
        // After a short read, later calls return count 0 instead of reading on.
        count = 0;
        left_ = 0;
        return DataFileResult::Fail(EDataFileError::kEntryDamaged, entry_->name + ": raw data cannot be read");
    }
    left_ -= count;
    return DataFileResult::Ok();
}

}  // namespace nb
