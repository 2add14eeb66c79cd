#pragma once
// The last-error codes of fetching, loading and running a server file.
#include <cstdint>

namespace nb {

enum ServerFileError : std::int32_t {
    kServerFileOk = 0,
    kServerFileNotLoaded = 3600,
    kServerFileScriptNotFound = 3601,
    kServerFileErrorInScript = 3602,
    kServerFileRead = 3603,       // cannot be decrypted, expanded or parsed; no ServerFile element
    kServerFileNotFound = 3604,   // the local file does not exist
    kServerFileDownload = 3605,   // a transfer code without a code of its own
    kServerFileSize = 3606,       // shorter than the trailer plus one byte, or C beyond the cipher text
    kServerFileOpenLocal = 3607,  // the local file exists but cannot be opened
    kServerFileDownloadInternal = 3608,  // transfer code -1
    // 3609..3617 are transfer codes 1..9, 3618..3626 transfer codes 11..19.
};

// The code for a transfer result: 0 stays 0; -1, 1..9 and 11..19 have their
// own codes; everything else (10 included) is kServerFileDownload.
std::int32_t ServerFileErrorOfTransfer(int transferResult);

}  // namespace nb
