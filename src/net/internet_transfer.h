#pragma once
// The one place where the engine talks to the network: HTTP, HTTPS and FTP
// transfers on WinINet, run synchronously on the calling thread. Callers make
// a fresh instance for every transfer and customise it only by overriding
// OnProgress and by setting the switches before the call.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct HWND__;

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

class InternetTransfer {
public:
    InternetTransfer();
    virtual ~InternetTransfer();
    InternetTransfer(const InternetTransfer&) = delete;
    InternetTransfer& operator=(const InternetTransfer&) = delete;

    // Byte progress (statusMessageId empty) and status reports (an MSG_* id
    // the receiver translates). rate is in bytes per millisecond; secondsLeft
    // is -1 and timeLeftText empty when unknown. Non-zero continues, 0 cancels.
    virtual int OnProgress(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                           const std::string& timeLeftText, const std::string& statusMessageId);

    int DownloadToFile(const std::string& url, const std::string& destination, const std::string& user,
                       const std::string& password, const std::string& proxyUser,
                       const std::string& proxyPassword, const std::string& proxy, int port, int timeout,
                       int transferMode, bool secure);
    int DownloadToMemory(const std::string& url, std::vector<unsigned char>& buffer, const std::string& user,
                         const std::string& password, const std::string& proxyUser,
                         const std::string& proxyPassword, const std::string& proxy, int port, int timeout,
                         int transferMode, bool secure);
    // values: "name;;value;;name;;value..."; responseText receives the body.
    int SubmitForm(const std::string& url, const std::string& values, const std::string& user,
                   const std::string& password, const std::string& proxyUser, const std::string& proxyPassword,
                   const std::string& proxy, int port, int timeout, bool useGet, bool secure);
    // size: the Content-Length, or -1 when the server sends none.
    int GetHttpFileSize(const std::string& url, int64_t& size, const std::string& user,
                        const std::string& password, const std::string& proxyUser,
                        const std::string& proxyPassword, const std::string& proxy, int port, int timeout,
                        int transferMode, bool secure);
    // 1 when a request answered 200, else 0.
    int TestConnection(const std::string& url, const std::string& user, const std::string& password,
                       const std::string& proxyUser, const std::string& proxyPassword, const std::string& proxy,
                       int port, int timeout);
    int FtpDownloadToFile(const std::string& url, const std::string& destination, const std::string& user,
                          const std::string& password, const std::string& unused1, const std::string& unused2,
                          const std::string& proxy, int port, int timeout, bool asciiMode, bool passive);
    int FtpDownloadToMemory(const std::string& url, std::vector<unsigned char>& buffer, const std::string& user,
                            const std::string& password, const std::string& unused1, const std::string& unused2,
                            const std::string& proxy, int port, int timeout, bool asciiMode, bool passive);
    // size: or -1 when the file is not listed.
    int GetFtpFileSize(const std::string& url, int64_t& size, const std::string& user, const std::string& password,
                       const std::string& unused1, const std::string& unused2, const std::string& proxy, int port,
                       int timeout, bool asciiMode, bool passive);
    // Non-zero when the system could tell; fills the six conn* members.
    int GetConnectionState();
    // The system's message text for a WinINet or system error number (may be empty).
    static std::string GetErrorText(uint32_t errorNumber);

    std::string responseText;
    int useAutoProxy = 1;
    int cancelled = 0;
    std::string errorText;
    uint32_t errorCode = 0;
    int httpStatus = 200;
    std::string responseInfoText;
    uint32_t responseInfoCode = 0;
    std::string url;
    std::string serverName;
    std::string remoteFileName;
    int isFtp = 0;
    int connModem = 0, connLan = 0, connProxy = 0, connRasInstalled = 0, connOffline = 0, connConfigured = 0;
    int interactiveAuth = 1;
    // The window a credentials dialog belongs to; none, no dialog.
    HWND__* ownerWindow = nullptr;
    int ignoreInvalidCertificate = 0;
    std::vector<std::string> createdFtpDirectories;

    // The same with the pairs kept apart, so a value may hold ";;" without
    // adding fields.
    int SubmitForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& values,
                   const std::string& user, const std::string& password, const std::string& proxyUser,
                   const std::string& proxyPassword, const std::string& proxy, int port, int timeout, bool useGet,
                   bool secure);
    // The system proxy script's answer for the URL ("PROXY a:80; DIRECT"), or
    // empty when no script is configured or it gives no answer.
    std::string GetAutoProxyList(const std::string& url);
    // What the proxy script at scriptUrl answers for the URL ("PROXY a:80;
    // DIRECT"), or empty. The script's temporary copy is deleted afterwards.
    static std::string ProxyScriptAnswer(const std::string& scriptUrl, const std::string& url);

private:
    struct Job;
    int RunHttp(const Job& job);
    int HttpAttempt(const Job& job, const std::string& candidate, const std::string& savedUrl);
    int TransferHttp(const Job& job, void* request, const bool& aborted);
    int SendWithAuthentication(void* request, const Job& job);
    int SendForm(void* request, const Job& job, std::string& body);
    int FinishStatus(int code);
    // Reads the body in 64 KiB blocks with rate and progress reports. When
    // `totalIsExact`, a body that ends short of (or beyond) `total` is a
    // broken transfer; otherwise `total` only feeds the progress reports.
    int ReadResponse(void* handle, uint64_t total, class TransferSink& sink, const bool& aborted,
                     bool totalIsExact = true);
    int RunFtp(const Job& job);
    void ChangeFtpDirectory(void* connection, const std::string& path);
    int64_t GetRemoteFileSize(void* connection, const std::string& directory, const std::string& fileName);
    void ResetAttemptState();
    void RecordInternetError(uint32_t error);
    // Puts a failed request to the user; true to send again.
    bool AskUserToRetry(void* request, uint32_t error, bool& stop);
};

}  // namespace nb
