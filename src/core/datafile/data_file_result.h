#pragma once
// Outcome of a data-file operation. The number of the error is the non-zero
// "error number" callers may pass on; the detail text (entry name, path,
// library code) is for diagnostics only. The fixed user-facing messages are
// chosen by the engine-facing layer (project_entries.h), never from here.
#include <string>
#include <utility>

namespace nb {

enum class EDataFileError : int {
    kNone = 0,
    kOpenFailed = 1,          // file missing, unreadable, or not a ZIP archive
    kDirectoryDamaged = 2,    // the central directory cannot be walked
    kTooManyEntries = 3,      // more entries than kMaxEntryCount
    kNotOpen = 4,             // reader used before a successful Open
    kEntryNotFound = 5,
    kEntryTooLarge = 6,       // declared size above the applicable limit
    kUnsupportedEntry = 7,    // method other than stored/deflated, or strong encryption
    kWrongPassword = 8,       // the encryption header's check byte does not match
    kEntryDamaged = 9,        // local header, raw data or compressed stream is bad
    kSizeMismatch = 10,       // content size differs from the directory's
    kCrcMismatch = 11,        // content CRC-32 differs from the directory's
    kUnsafeEntryName = 12,    // name could leave the destination folder
    kWriteFailed = 13,        // an output file or archive could not be written
    kOutOfMemory = 14,
    kBadArgument = 15,        // writer input out of bounds, empty folder path, ...
};

struct DataFileResult {
    EDataFileError error = EDataFileError::kNone;
    std::string detail;

    static DataFileResult Ok() { return {}; }
    static DataFileResult Fail(EDataFileError error, std::string detail) { return {error, std::move(detail)}; }

    bool IsOk() const { return error == EDataFileError::kNone; }
    explicit operator bool() const { return IsOk(); }
    int Code() const { return static_cast<int>(error); }
};

// Short English name of the error kind, for logs and test output.
const char* DataFileErrorName(EDataFileError error);
// "name: detail", or just the name when there is no detail.
std::string DescribeDataFileResult(const DataFileResult& result);

}  // namespace nb
