/*
 * Turns error kinds into fixed English names and joins a name with its detail into one line for
 * logs and tests. Every enumerator has its own case; the text after the switch is reached only by
 * integer values cast into the enumeration that match none of them.
 */
#include "core/datafile/data_file_result.h"

namespace nb {

const char* DataFileErrorName(EDataFileError error) {
    switch (error) {
        case EDataFileError::kNone: return "no error";
        case EDataFileError::kOpenFailed: return "cannot open the data file";
        case EDataFileError::kDirectoryDamaged: return "damaged archive directory";
        case EDataFileError::kTooManyEntries: return "too many entries";
        case EDataFileError::kNotOpen: return "data file not open";
        case EDataFileError::kEntryNotFound: return "entry not found";
        case EDataFileError::kEntryTooLarge: return "entry too large";
        case EDataFileError::kUnsupportedEntry: return "unsupported entry";
        case EDataFileError::kWrongPassword: return "wrong password";
        case EDataFileError::kEntryDamaged: return "damaged entry";
        case EDataFileError::kSizeMismatch: return "entry size mismatch";
        case EDataFileError::kCrcMismatch: return "entry CRC mismatch";
        case EDataFileError::kUnsafeEntryName: return "unsafe entry name";
        case EDataFileError::kWriteFailed: return "write failed";
        case EDataFileError::kOutOfMemory: return "out of memory";
        case EDataFileError::kBadArgument: return "bad argument";
    }
    return "unknown error";
}

std::string DescribeDataFileResult(const DataFileResult& result) {
    std::string text = DataFileErrorName(result.error);
    // Example: kEntryNotFound with detail "a.txt" gives "entry not found: a.txt"; an empty detail
    // gives the name alone.
    if (!result.detail.empty()) text += ": " + result.detail;
    return text;
}

}  // namespace nb
