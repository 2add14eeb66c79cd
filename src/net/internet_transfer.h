#pragma once
// The one place where the engine talks to the network: HTTP, HTTPS and FTP
// transfers on WinINet, run synchronously on the calling thread. Every
// operation takes a request and answers with a result; the request's progress
// observer sees the reports on the way and may cancel.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/connection_state.h"
#include "net/transfer_request.h"
#include "net/transfer_result.h"

namespace nb {

class InternetTransfer {
public:
    InternetTransfer() = default;
    InternetTransfer(const InternetTransfer&) = delete;
    InternetTransfer& operator=(const InternetTransfer&) = delete;

    TransferResult DownloadToFile(const TransferRequest& request, const std::string& destination);
    TransferResult DownloadToMemory(const TransferRequest& request, std::vector<unsigned char>& buffer);
    // values: "name;;value;;name;;value..."; the result's responseText holds
    // the answer's body.
    TransferResult SubmitForm(const TransferRequest& request, const std::string& values, bool useGet);
    // The same with the pairs kept apart, so a value may hold ";;" without
    // adding fields.
    TransferResult SubmitForm(const TransferRequest& request,
                              const std::vector<std::pair<std::string, std::string>>& values, bool useGet);
    // The result's size: the Content-Length, or -1 when the server sends none.
    TransferResult GetHttpFileSize(const TransferRequest& request);
    // kTransferOk when a request answered 200. Always plain HTTP: the
    // request's secure and transferMode are not used.
    TransferResult TestConnection(const TransferRequest& request);
    TransferResult FtpDownloadToFile(const TransferRequest& request, const std::string& destination);
    TransferResult FtpDownloadToMemory(const TransferRequest& request, std::vector<unsigned char>& buffer);
    // The result's size: or -1 when the file is not listed.
    TransferResult GetFtpFileSize(const TransferRequest& request);

    static ConnectionState GetConnectionState();
    // The system's message text for a WinINet or system error number (may be empty).
    static std::string GetErrorText(uint32_t errorNumber);
    // The system proxy script's answer for the URL ("PROXY a:80; DIRECT"), or
    // empty when no script is configured or it gives no answer.
    static std::string GetAutoProxyList(const std::string& url);
    // What the proxy script at scriptUrl answers for the URL ("PROXY a:80;
    // DIRECT"), or empty. The script's temporary copy is deleted afterwards.
    static std::string ProxyScriptAnswer(const std::string& scriptUrl, const std::string& url);

private:
    struct Job;
    // Runs one operation over the request and hands back the result it built.
    TransferResult Run(const TransferRequest& request, const Job& job);
    int RunHttp(const Job& job);
    int HttpAttempt(const Job& job, const std::string& candidate, const std::string& savedUrl);
    int TransferHttp(const Job& job, void* request, const bool& aborted);
    int SendWithAuthentication(void* request);
    int SendForm(void* request, std::string& body);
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
    // Notes where an attempt goes and tells the progress observer.
    void SetSource(const std::string& url, const std::string& serverName, const std::string& remoteFileName,
                   bool isFtp);
    // The progress observer's answer to a report; without one, go on.
    int Report(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft, const std::string& timeLeftText,
               const std::string& statusMessageId);
    // A report was answered with cancel, or the sink has cancelled since.
    bool Cancelled() const;
    // Reports a connection status; false when the transfer is to stop.
    bool ContinueAfterStatus(const char* messageId);

    // The operation running now, and the result it builds.
    const TransferRequest* request_ = nullptr;
    TransferResult result_;
};

}  // namespace nb
