#pragma once
// Extracts a data file's entries into a folder several at a time, each
// through its own minizip handle, so that their decryption runs side by side
// (CPkwareCipher::DecryptSideBySide): the cipher of one entry alone leaves
// the processor waiting on its serial chain most of the time.
//
// The outcome is the one of extracting the entries one after the other:
// the failure reported is that of the first entry in the list that fails;
// `written` holds, in list order, the entries before it; no file of the
// failed entry or of any entry after it is left behind. Entries whose names
// could reach the same file are never written at the same time.
#include <string>
#include <vector>

#include "core/datafile/data_file_entry.h"
#include "core/datafile/data_file_result.h"
#include "core/datafile/minizip_api.h"

namespace nb {

// `handles` are open on the same archive, one per entry extracted at the
// same time (at least one). The entries' names must already have been
// checked as safe.
CDataFileResult ExtractEntriesSideBySide(const std::vector<const CDataFileEntry*>& entries,
                                         const std::string& folder, const std::string& password,
                                         const std::vector<unzFile>& handles, std::vector<std::string>& written);

}  // namespace nb
