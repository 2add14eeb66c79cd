#pragma once
// What a transfer operation answers: its code and everything the caller may
// want to know about how it went.
#include <cstdint>
#include <string>
#include <vector>

namespace nb {

// Result codes of every transfer operation (10 is never produced).
enum TransferCode : int {
    kTransferOk = 0,
    kTransferSession = 1,
    kTransferConnect = 2,
    kTransferOpenRequest = 3,
    kTransferSendRequest = 4,
    kTransferDestinationOpen = 5,
    kTransferHttpStatus = 6,
    kTransferRead = 7,
    kTransferWrite = 8,
    kTransferCancelled = 9,
    kTransferFtpFileOpen = 11,
    kTransferMemory = 12,
    kTransferProxyUser = 13,
    kTransferProxyPassword = 14,
    kTransferStatus400 = 15,
    kTransferStatus403 = 16,
    kTransferStatus404 = 17,
    kTransferStatus500 = 18,
    kTransferStatus503 = 19,
};

struct TransferResult {
    int code = kTransferOk;  // a TransferCode
    // The WinINet or system error number behind a failure (0 when none), and
    // the engine's own text about it.
    uint32_t errorCode = 0;
    std::string errorText;
    int httpStatus = 200;
    // The body a form submission was answered with.
    std::string responseText;
    // What the server added to an extended error (ERROR_INTERNET_EXTENDED_ERROR).
    std::string responseInfoText;
    uint32_t responseInfoCode = 0;
    // The size queries' answer; -1 when the server does not tell.
    int64_t size = -1;
    // The progress sink cancelled the transfer.
    bool cancelled = false;
    // The remote folders an FTP transfer made on its way to the file.
    std::vector<std::string> createdFtpDirectories;
    // Where the last attempt went, after the proxy route and the scheme were
    // applied.
    std::string url;
    std::string serverName;
    std::string remoteFileName;
    bool isFtp = false;
};

}  // namespace nb
