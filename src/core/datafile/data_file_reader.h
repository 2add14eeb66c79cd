#pragma once
// Reads a data file: a ZIP archive whose entries are encrypted with the
// traditional PKWARE cipher. Lists the directory, finds entries by name
// (ignoring case), extracts an entry into memory or entries into a folder.
//
// minizip reads the directory and, in raw mode, finds each entry's data and
// checks its local header; the stored bytes are read through streams of our
// own (entry_data_stream.h), and the decryption, inflation and size/CRC
// checks are ours (entry_content_decoder.h).
//
// The reader keeps the archive open while it lives (on Windows the file
// stays locked): keep readers short-lived. Failures come back as
// DataFileResult; nothing throws.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/datafile/crc_inventory.h"
#include "core/datafile/data_file_entry.h"
#include "core/datafile/data_file_password.h"
#include "core/datafile/data_file_result.h"
#include "core/datafile/entry_content_decoder.h"
#include "core/datafile/entry_data_stream.h"

namespace nb {

class DataFileReader {
public:
    // Entries for which it returns true are left out of a folder extraction.
    using SkipEntry = std::function<bool(const DataFileEntry& entry)>;

    explicit DataFileReader(std::string password = kDataFilePassword);
    ~DataFileReader();
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    // Opens the archive and reads its directory. Entry names are kept as
    // stored (bytes in the system code page). Errors: kOpenFailed,
    // kDirectoryDamaged, kTooManyEntries.
    DataFileResult OpenFile(const std::string& path);
    DataFileResult OpenMemory(std::vector<std::uint8_t> bytes);
    bool IsOpen() const { return archive_ != nullptr; }

    // The directory in archive order (empty until opened).
    const DataFileListing& List() const { return listing_; }
    const DataFileEntry* Find(const std::string& name) const { return FindDataFileEntry(listing_, name); }
    EntryCrcInventory CrcInventory() const { return CrcInventoryOf(listing_); }

    // The whole content, decrypted, inflated and checked against the
    // directory's size and CRC-32. On failure `content` is left empty.
    // Entries above kMaxInMemoryEntrySize are refused (kEntryTooLarge).
    DataFileResult ExtractToMemory(const std::string& name, std::vector<std::uint8_t>& content);
    DataFileResult ExtractToMemory(const DataFileEntry& entry, std::vector<std::uint8_t>& content);

    // Streams one entry's checked content to `sink` (entries up to
    // kMaxEntrySize). When the result is a failure the sink may already have
    // received part of the content.
    DataFileResult ExtractEntry(const DataFileEntry& entry, const ContentSink& sink);

    // Writes every entry not skipped as folder + separator + entry name. The
    // folder must exist. All names, sizes and methods are checked before the
    // first file is written: a name that could leave the folder
    // (safe_entry_name.h) fails the whole call with kUnsafeEntryName and
    // writes nothing. Existing files of the same name are replaced. `written`
    // receives the names of the files completed, also when a later entry
    // fails (a failed entry's partial file is removed). Several entries are
    // extracted at the same time (side_by_side_extraction.h) with the same
    // outcome as one after the other.
    DataFileResult ExtractAllToFolder(const std::string& folder, const SkipEntry& skip,
                                      std::vector<std::string>& written);

private:
    struct Archive;  // minizip's handle and the objects its file functions use

    DataFileResult ListOpenedArchive();
    DataFileResult ReadListing();
    ArchiveAccess Access() const;
    void Close();

    std::string password_;
    std::unique_ptr<Archive> archive_;
    DataFileListing listing_;
};

}  // namespace nb
