#pragma once
// Extracts a data file's entries into a folder several at a time, so that
// their decryption runs side by side (PkwareCipher::DecryptSideBySide): the
// cipher of one entry alone leaves the processor waiting on its serial chain
// most of the time.
//
// Each entry's data is read through a stream of its own
// (entry_data_stream.h).
//
// The outcome is the one of extracting the entries one after the other:
// the failure reported is that of the first entry in the list that fails;
// `written` holds, in list order, the entries before it; no file of the
// failed entry or of any entry after it is left behind. Entries whose names
// could reach the same file are never written at the same time.
#include <cstddef>
#include <string>
#include <vector>

#include "core/datafile/data_file_entry.h"
#include "core/datafile/data_file_result.h"
#include "core/datafile/entry_data_stream.h"

namespace nb {

// Extracts `entries` (names already checked as safe) with at most `atOnce`
// of them on their way at the same time.
DataFileResult ExtractEntriesSideBySide(const std::vector<const DataFileEntry*>& entries,
                                        const std::string& folder, const std::string& password,
                                        const ArchiveAccess& archive, std::size_t atOnce,
                                        std::vector<std::string>& written);

}  // namespace nb
