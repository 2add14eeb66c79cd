#include "net/transfer_sink.h"
#include "net/transfer_rate.h"
#include "net/wininet_functions.h"

#include "core/text/strings.h"

namespace nb {

namespace {
constexpr DWORD kBlockSize = 1024;
}  // namespace

int CQBWinInetFunctions::ReadResponse(void* handle, uint64_t total, TransferSink& sink, const bool& aborted) {
    if (OnProgress(total, 0, 0.0, 0, "00:00", std::string()) == 0) cancelled = 1;
    CTransferRate rate(total, ::GetTickCount());
    char block[kBlockSize];
    while (!cancelled && !aborted) {
        DWORD got = 0;
        if (!::InternetReadFile(handle, block, kBlockSize, &got)) {
            RecordInternetError(::GetLastError());
            errorText = Format("Error downloading file: %u", errorCode);
            return kTransferRead;
        }
        if (got == 0) break;
        if (const int code = sink.Write(block, got, errorCode, errorText)) return code;
        if (rate.Update(got, ::GetTickCount()) &&
            OnProgress(total, rate.done(), rate.rate(), rate.secondsLeft(), rate.timeLeftText(), std::string()) == 0)
            cancelled = 1;
    }
    if (cancelled) return kTransferCancelled;
    if (aborted) return kTransferOk;
    // A connection that ends before the announced length is a broken
    // download, not a short file.
    if (total != 0 && rate.done() != total) {
        errorCode = ERROR_INTERNET_CONNECTION_RESET;
        errorText = Format("Error downloading file: %u", errorCode);
        return kTransferRead;
    }
    OnProgress(total, total, rate.rate(), 0, "00:00", std::string());
    return kTransferOk;
}

}  // namespace nb
