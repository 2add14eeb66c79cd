#pragma once
// Extracts a data file's entries into a folder several at a time, so that
// their decryption runs side by side (CPkwareCipher::DecryptSideBySide): the
// cipher of one entry alone leaves the processor waiting on its serial chain
// most of the time.
//
// minizip's handle finds each entry's data and checks its local header; the
// data itself is read through streams of our own, one per entry on its way,
// in large blocks straight into the buffer that is decrypted in place.
// (minizip's raw reads seek before every 16 KiB, copy byte by byte and
// compute a CRC-32 of the stored bytes that nothing uses.)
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
#include "core/datafile/minizip_api.h"

namespace nb {

// The open archive: minizip's handle, and the file functions and name it
// was opened with, which open the streams the data is read through.
struct CArchiveAccess {
    unzFile handle = nullptr;
    zlib_filefunc64_def functions{};
    const void* name = nullptr;
};

// Extracts `entries` (names already checked as safe) with at most `atOnce`
// of them on their way at the same time.
CDataFileResult ExtractEntriesSideBySide(const std::vector<const CDataFileEntry*>& entries,
                                         const std::string& folder, const std::string& password,
                                         const CArchiveAccess& archive, std::size_t atOnce,
                                         std::vector<std::string>& written);

}  // namespace nb
