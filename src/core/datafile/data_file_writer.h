#pragma once
// Writes a data file: every entry encrypted with the traditional PKWARE
// cipher, stored or deflated. Entries are prepared (compressed, encrypted)
// when added and written to the archive by Finish*; minizip only lays out
// the headers and directory (raw mode), the bytes are ours.
//
// Bounds are ours too, since minizip's writer does not check them: names
// are 1 to kMaxEntryNameLength bytes without NUL, contents at most
// kMaxEntrySize, the archive at most kMaxWrittenArchiveSize. No comments are
// written. Names are not checked against the folder-extraction rules: the
// writer can make archives that a folder extraction refuses.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/datafile/data_file_password.h"
#include "core/datafile/data_file_result.h"
#include "core/datafile/entry_content_encoder.h"

namespace nb {

enum class EEntryCompression { kStored, kDeflated };

struct DataFileWriterOptions {
    std::string password = kDataFilePassword;
    // DOS date and time of every entry (time low, date high); the current
    // local time when not given.
    std::optional<std::uint32_t> dosDateTime;
    // Seed of the encryption headers' random bytes, for reproducible output;
    // from std::random_device when not given.
    std::optional<std::uint32_t> randomSeed;
};

class DataFileWriter {
public:
    explicit DataFileWriter(DataFileWriterOptions options = {});

    DataFileResult Add(const std::string& name, const std::vector<std::uint8_t>& content,
                       EEntryCompression compression);
    // The archive with every entry added so far, in order of adding.
    DataFileResult FinishToMemory(std::vector<std::uint8_t>& archive);
    // Same, as a file (created or replaced; removed again on failure).
    DataFileResult FinishToFile(const std::string& path);

private:
    struct PreparedEntry {
        std::string name;
        EncodedEntry encoded;
    };

    DataFileResult WriteEntries(void* zip);

    DataFileWriterOptions options_;
    std::uint32_t dosDateTime_;
    std::mt19937 random_;
    std::vector<PreparedEntry> entries_;
    std::uint64_t archiveSize_ = 22;  // the end-of-directory record
};

// The DOS date and time of the current local time.
std::uint32_t CurrentDosDateTime();

}  // namespace nb
