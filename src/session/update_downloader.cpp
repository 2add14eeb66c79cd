/*
 * Builds server file addresses and transfer requests from a server location and the downloader's
 * shared switches. It also sends status steps to the progress observer, whose answer decides
 * whether a download goes on.
 */
#include "session/update_downloader.h"

#include "core/text/strings.h"

namespace nb {

std::string UpdateFileAddress(const CServerFileLocation& server, const std::string& fileName) {
    if (server.type == kServerFolder) return TrimRightChars(server.address, "\\") + "\\" + fileName;
    std::string address = TrimRightChars(server.address, "/") + "/" + fileName;
    if (server.type == kServerFtp && !StartsWithNoCase(address, "ftp://")) address = "ftp://" + address;
    return address;
}

CServerFileLocation ExpandedServer(const SessionVariableManager& variables, const CServerFileLocation& server) {
    CServerFileLocation expanded = server;
    expanded.address = variables.Expand(server.address);
    expanded.userName = variables.Expand(server.userName);
    expanded.password = variables.Expand(server.password);
    return expanded;
}

TransferRequest UpdateDownloader::RequestFor(const CServerFileLocation& server, const std::string& url) const {
    TransferRequest request = switches;
    request.url = url;
    request.port = server.port;
    request.timeout = server.timeout;
    request.secure = server.type == kServerHttps;
    request.passive = server.passiveFtp != 0;
    // FTP always carries the credentials; any other server carries them only when its
    // authentication flag is set.
    if (server.type == kServerFtp || server.useAuthentication != 0) {
        request.user = server.userName;
        request.password = server.password;
    }
    request.progress = progress;
    return request;
}

bool UpdateDownloader::ReportStatus(const char* messageId) const {
    if (!progress) return true;
    ProgressReport report;
    report.secondsLeft = -1;
    report.statusMessageId = messageId;
    return progress->OnProgress(report) && !progress->Cancelled();
}

}  // namespace nb
