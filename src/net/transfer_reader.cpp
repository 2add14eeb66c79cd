#include "net/internet_transfer.h"

#include <vector>

#include "core/text/strings.h"
#include "net/transfer_rate.h"
#include "net/transfer_sink.h"

namespace nb {

namespace {
// Each InternetReadFile call has a fixed cost (about 140 us under Wine):
// 1 KiB reads held a loopback download to 7 MB/s. Progress is reported at
// most once a second whatever the block size, and cancellation is still
// checked after every block, so larger reads change nothing a caller sees.
constexpr DWORD kBlockSize = 64 * 1024;
}  // namespace

int InternetTransfer::ReadResponse(void* handle, uint64_t total, TransferSink& sink, const bool& aborted,
                                   bool totalIsExact) {
    if (Report(total, 0, 0.0, 0, "00:00", std::string()) == 0) result_.cancelled = true;
    TransferRate rate(total, ::GetTickCount());
    std::vector<char> block(kBlockSize);
    while (!Cancelled() && !aborted) {
        DWORD got = 0;
        if (!::InternetReadFile(handle, block.data(), kBlockSize, &got)) {
            RecordInternetError(::GetLastError());
            result_.errorText = Format("Error downloading file: %u", result_.errorCode);
            return kTransferRead;
        }
        if (got == 0) break;
        if (const int code = sink.Write(block.data(), got, result_.errorCode, result_.errorText)) return code;
        if (rate.Update(got, ::GetTickCount()) &&
            Report(total, rate.done(), rate.rate(), rate.secondsLeft(), rate.timeLeftText(), std::string()) == 0)
            result_.cancelled = true;
    }
    if (Cancelled()) return kTransferCancelled;
    if (aborted) return kTransferOk;
    // A connection that ends before the announced length is a broken
    // download, not a short file.
    if (totalIsExact && total != 0 && rate.done() != total) {
        result_.errorCode = ERROR_INTERNET_CONNECTION_RESET;
        result_.errorText = Format("Error downloading file: %u", result_.errorCode);
        return kTransferRead;
    }
    // The last report's answer is not taken: the bytes are all there.
    Report(total, total, rate.rate(), 0, "00:00", std::string());
    return kTransferOk;
}

}  // namespace nb
