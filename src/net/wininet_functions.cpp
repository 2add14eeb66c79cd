/*
 * Gives the WinINet transfer class bodies that do no network work. Each download, form submission
 * and FTP call returns kTransferSession at once, and the two size queries also set their size
 * output to -1. The connection test, connection state, error text and progress callback answer
 * with fixed values. No argument other than the size outputs is read or written, so a caller must
 * not expect its buffer or destination file to be touched.
 */
#include "net/wininet_functions.h"

namespace nb {

// Placeholder until the WinINet transfers land: every transfer fails to open
// its Internet session.
CQBWinInetFunctions::CQBWinInetFunctions() = default;
CQBWinInetFunctions::~CQBWinInetFunctions() = default;

// Returns 1 whatever byte counts, rate or texts are passed.
int CQBWinInetFunctions::OnProgress(uint64_t, uint64_t, double, int, const std::string&, const std::string&) {
    return 1;
}
int CQBWinInetFunctions::DownloadToFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&, const std::string&,
                                        const std::string&, int, int, int, bool) {
    return kTransferSession;
}
int CQBWinInetFunctions::DownloadToMemory(const std::string&, std::vector<unsigned char>&, const std::string&,
                                          const std::string&, const std::string&, const std::string&,
                                          const std::string&, int, int, int, bool) {
    return kTransferSession;
}
int CQBWinInetFunctions::SubmitForm(const std::string&, const std::string&, const std::string&, const std::string&,
                                    const std::string&, const std::string&, const std::string&, int, int, bool,
                                    bool) {
    return kTransferSession;
}
// The size output is set to -1 before the failure code is returned, so a caller that reads it
// anyway gets -1 rather than a stale value.
int CQBWinInetFunctions::GetHttpFileSize(const std::string&, int64_t& size, const std::string&, const std::string&,
                                         const std::string&, const std::string&, const std::string&, int, int, int,
                                         bool) {
    size = -1;
    return kTransferSession;
}
// Reports 0 without any connection attempt; none of the parameters is read.
int CQBWinInetFunctions::TestConnection(const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&, const std::string&, int, int) {
    return 0;
}
int CQBWinInetFunctions::FtpDownloadToFile(const std::string&, const std::string&, const std::string&,
                                           const std::string&, const std::string&, const std::string&,
                                           const std::string&, int, int, bool, bool) {
    return kTransferSession;
}
int CQBWinInetFunctions::FtpDownloadToMemory(const std::string&, std::vector<unsigned char>&, const std::string&,
                                             const std::string&, const std::string&, const std::string&,
                                             const std::string&, int, int, bool, bool) {
    return kTransferSession;
}
int CQBWinInetFunctions::GetFtpFileSize(const std::string&, int64_t& size, const std::string&, const std::string&,
                                        const std::string&, const std::string&, const std::string&, int, int, bool,
                                        bool) {
    size = -1;
    return kTransferSession;
}
// Reports 0 for the connection state whatever has happened before.
int CQBWinInetFunctions::GetConnectionState() { return 0; }
// Any error number gives an empty string, so a caller that prints it shows no message text.
std::string CQBWinInetFunctions::GetErrorText(uint32_t) { return std::string(); }

}  // namespace nb
