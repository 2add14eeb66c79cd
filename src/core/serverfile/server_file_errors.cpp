/*
 * Maps transfer results to last-error codes. For example, result 3 gives 3611, result 12 gives
 * 3619, and 10 falls to the generic code.
 */
#include "core/serverfile/server_file_errors.h"

namespace nb {

std::int32_t ServerFileErrorOfTransfer(int transferResult) {
    if (transferResult == 0) return kServerFileOk;
    if (transferResult == -1) return kServerFileDownloadInternal;
    if (transferResult >= 1 && transferResult <= 9) return 3608 + transferResult;
    if (transferResult >= 11 && transferResult <= 19) return 3607 + transferResult;
    return kServerFileDownload;
}

}  // namespace nb
