#include "session/update_downloader.h"

namespace nb {

int CUpdateDownloader::OnProgress(uint64_t, uint64_t, double, int, const std::string&, const std::string&) {
    return 1;
}

void CUpdateDownloader::OnSource(const std::string& server, const std::string& file) {
    serverName = server;
    remoteFileName = file;
}

TransferRequest CUpdateDownloader::RequestFor(const CServerFileLocation& server, const std::string& url) {
    TransferRequest request = switches;
    request.url = url;
    request.port = server.port;
    request.timeout = server.timeout;
    request.secure = server.type == kServerHttps;
    request.passive = server.passiveFtp != 0;
    if (server.type == kServerFtp || server.useAuthentication != 0) {
        request.user = server.userName;
        request.password = server.password;
    }
    request.progress = this;
    return request;
}

}  // namespace nb
