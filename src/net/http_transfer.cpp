// HTTP operations: the candidate routes, one attempt per route, and what an
// attempt transfers once the server answered 200.
#include <cstdlib>

#include "core/text/strings.h"
#include "net/internet_session.h"
#include "net/internet_transfer.h"
#include "net/proxy_candidates.h"
#include "net/transfer_job.h"
#include "net/transfer_sink.h"
#include "net/url_text.h"

namespace nb {

namespace {

struct CrackedUrl {
    std::string host;
    std::string path;  // with the query
};

bool CrackUrl(const std::string& url, CrackedUrl& out) {
    char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
    char path[INTERNET_MAX_URL_LENGTH + 1] = {};
    char extra[INTERNET_MAX_URL_LENGTH + 1] = {};
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof host;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof path;
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = sizeof extra;
    if (!::InternetCrackUrlA(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) return false;
    out.host = host;
    out.path = std::string(path) + extra;
    if (out.path.empty()) out.path = "/";
    return true;
}

// Content-Length as a number; -1 when the server sent none.
int64_t QueryContentLength(HINTERNET request) {
    // Room for 32 characters plus a NUL. strtoll turns text that is not a number into 0.
    char text[33] = {};
    DWORD length = sizeof text - 1;
    if (!::HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH, text, &length, nullptr)) return -1;
    return std::strtoll(text, nullptr, 10);
}

}  // namespace

// Tries each candidate route in order and stops at the first success or a cancellation; the last
// attempt's code is returned. A kTest job always uses plain HTTP.
int InternetTransfer::RunHttp(const Job& job) {
    const int mode = job.kind == Job::kTest ? kSchemeHttp : (job.secure ? kSchemeHttps : kSchemeHttp);
    const std::string savedUrl = NormalizeUrlScheme(request_->url, mode);
    // Only a proxy script's answer is a list; a URL is one route even when it
    // holds ";" (a query such as "f=a.exe;v=2").
    std::vector<std::string> candidates;
    // The automatic proxy list is consulted only when no explicit proxy is set and auto-proxy is
    // enabled.
    if (request_->proxy.empty() && request_->useAutoProxy)
        candidates = SplitProxyCandidates(GetAutoProxyList(savedUrl));
    // With no list, or an empty one, the URL itself is the only route.
    if (candidates.empty()) candidates.push_back(savedUrl);

    // This value is always replaced by the first attempt, because candidates is never empty here.
    int result = kTransferSession;
    for (const std::string& candidate : candidates) {
        result = HttpAttempt(job, candidate, savedUrl);
        if (result == kTransferOk || Cancelled()) break;
    }
    // An attempt that returned OK but was cancelled is reported as cancelled.
    if (Cancelled() && result == kTransferOk) {
        result = kTransferCancelled;
        result_.errorCode = ERROR_INTERNET_OPERATION_CANCELLED;
    }
    return result;
}

// Makes one attempt over one route: it builds the final URL and the form body, opens a session, a
// connection and a request, applies the security flags, sends, and on a 200 transfers the
// response.
int InternetTransfer::HttpAttempt(const Job& job, const std::string& candidate, const std::string& savedUrl) {
    ResetAttemptState();
    const int mode = job.kind == Job::kTest ? kSchemeHttp : (job.secure ? kSchemeHttps : kSchemeHttp);
    ProxyRoute route = ApplyProxyEntry(candidate, savedUrl, request_->proxy, request_->port, job.secure);
    route.url = NormalizeUrlScheme(route.url, mode);
    std::string body;
    if (job.kind == Job::kSubmit) {
        body = EncodeFormValues(job.values);
        // For a GET submission the encoded values go into the query, and the body is cleared so
        // SendForm sends none. Example: "a=1&b=2" turns the URL into "...?a=1&b=2".
        if (job.useGet) {
            route.url += "?" + body;
            body.clear();
        }
    }
    CrackedUrl parts;
    // If the URL cannot be parsed, the whole URL is used as the path and the host stays empty.
    if (!CrackUrl(route.url, parts)) parts.path = route.url;
    // The query is removed before the last path component is taken as the file name, so
    // "/d/f.exe?v=2" is reduced to "/d/f.exe".
    SetSource(route.url, parts.host, LastPathComponent(parts.path.substr(0, parts.path.find('?'))), false);
    // When the initial progress report returns 0, the run is marked cancelled. Test jobs make no
    // report.
    if (job.kind != Job::kTest && Report(0, 0, 0.0, 0, std::string(), "MSG_INITIALIZING") == 0)
        result_.cancelled = true;

    InternetSession session([this](const char* messageId) { return ContinueAfterStatus(messageId); }, job.context,
                            route.proxy, request_->timeout);
    if (!session) {
        result_.errorCode = ::GetLastError();
        result_.errorText = Format("Could not create Internet session: %u", result_.errorCode);
        return kTransferSession;
    }
    // This returns OK on purpose: RunHttp turns an OK result into kTransferCancelled whenever
    // Cancelled() holds.
    if (Cancelled()) return kTransferOk;
    unique_hinternet connection(::InternetConnectA(session.get(), parts.host.c_str(),
                                                   static_cast<INTERNET_PORT>(route.port), nullptr, nullptr,
                                                   INTERNET_SERVICE_HTTP, 0, session.CallbackContext()));
    if (!connection) {
        RecordInternetError(::GetLastError());
        result_.errorText = Format("Could not create HTTP connection: %u", result_.errorCode);
        return kTransferConnect;
    }
    // A session abort is reported directly as cancelled, while a user cancellation returns OK for
    // RunHttp to convert.
    if (Cancelled() || session.aborted) return session.aborted ? kTransferCancelled : kTransferOk;

    DWORD flags = job.transferMode ? FTP_TRANSFER_TYPE_ASCII : FTP_TRANSFER_TYPE_BINARY;
    if (mode == kSchemeHttps) {
        // Certificate name and date are always checked unless the script
        // accepts invalid certificates, and an HTTPS download never follows a
        // redirect down to plain HTTP.
        flags |= INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_SECURE |
                 INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
        if (request_->ignoreInvalidCertificate)
            flags |= INTERNET_FLAG_IGNORE_CERT_CN_INVALID | INTERNET_FLAG_IGNORE_CERT_DATE_INVALID | 0x180;
    } else {
        flags |= INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE |
                 INTERNET_FLAG_KEEP_CONNECTION;
    }
    const char* acceptTypes[] = {"*/*", nullptr};
    const bool post = job.kind == Job::kSubmit && !job.useGet;
    result_.httpStatus = 200;
    unique_hinternet request(::HttpOpenRequestA(connection.get(), post ? "POST" : "GET", parts.path.c_str(),
                                                nullptr, nullptr, acceptTypes, flags, session.CallbackContext()));
    if (!request) {
        RecordInternetError(::GetLastError());
        result_.errorText = Format("Could not open HTTP file: %s", result_.remoteFileName.c_str());
        return kTransferOpenRequest;
    }
    InternetSession::SetTimeouts(connection.get(), request_->timeout);
    InternetSession::SetTimeouts(request.get(), request_->timeout);
    // When invalid certificates are accepted, the request's security flags are widened as well:
    // unknown CA and revocation failures are ignored, along with name and date.
    if (mode == kSchemeHttps && request_->ignoreInvalidCertificate) {
        DWORD security = 0;
        DWORD size = sizeof security;
        ::InternetQueryOptionA(request.get(), INTERNET_OPTION_SECURITY_FLAGS, &security, &size);
        security |= SECURITY_FLAG_IGNORE_REVOCATION | SECURITY_FLAG_IGNORE_UNKNOWN_CA |
                    SECURITY_FLAG_IGNORE_CERT_CN_INVALID | SECURITY_FLAG_IGNORE_CERT_DATE_INVALID;
        ::InternetSetOptionA(request.get(), INTERNET_OPTION_SECURITY_FLAGS, &security, sizeof security);
    }

    // Form submissions go through SendForm with their body; every other kind goes through
    // SendWithAuthentication.
    int result = job.kind == Job::kSubmit ? SendForm(request.get(), body) : SendWithAuthentication(request.get());
    // The response is read only after an OK send whose final status is 200.
    if (result == kTransferOk && result_.httpStatus == 200 && !Cancelled() && !session.aborted)
        result = TransferHttp(job, request.get(), session.aborted);
    // The request handle is closed before its connection, and both are closed before the abort
    // check.
    request.reset();
    connection.reset();
    if (result == kTransferOk && session.aborted) {
        result = kTransferCancelled;
        result_.errorCode = ERROR_INTERNET_OPERATION_CANCELLED;
    }
    return result;
}

// Turns an answered request into the job's result. A size job reads Content-Length (-1 when
// absent), and a test job checks the status once more. A file or memory job streams the body
// through a sink, using a total of 0 when the length is unknown.
int InternetTransfer::TransferHttp(const Job& job, void* request, const bool& aborted) {
    switch (job.kind) {
        case Job::kSize:
            result_.size = QueryContentLength(request);
            return kTransferOk;
        case Job::kTest: {
            // A test sends the request again on the same handle with no headers and judges only
            // the status.
            if (!::HttpSendRequestA(request, nullptr, 0, nullptr, 0)) {
                RecordInternetError(::GetLastError());
                result_.errorText = Format("Send request failed: %u", result_.errorCode);
                return kTransferSendRequest;
            }
            DWORD status = 0;
            DWORD size = sizeof status;
            ::HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
            result_.httpStatus = static_cast<int>(status);
            if (result_.httpStatus == 200) return kTransferOk;
            result_.errorText = Format("Incorrect HTTP status returned by server: %d", result_.httpStatus);
            return kTransferHttpStatus;
        }
        case Job::kToFile: {
            FileSink sink(job.destination);
            // A sink that cannot open returns its code before anything is read.
            if (const int code = sink.Open(result_.errorCode, result_.errorText)) return code;
            const int64_t length = QueryContentLength(request);
            int code = ReadResponse(request, length > 0 ? static_cast<uint64_t>(length) : 0, sink, aborted);
            // Commit runs only after a complete, unaborted read.
            if (code == kTransferOk && !aborted) code = sink.Commit(result_.errorCode, result_.errorText);
            return code;
        }
        case Job::kToMemory:
        case Job::kSubmit: {
            std::vector<unsigned char> collected;
            // kToMemory writes straight into the caller's buffer after clearing it. kSubmit
            // collects into a local vector and copies it into responseText, even when the read
            // ended with an error.
            std::vector<unsigned char>& target = job.kind == Job::kToMemory ? *job.buffer : collected;
            target.clear();
            MemorySink sink(target);
            const int64_t length = QueryContentLength(request);
            const int code = ReadResponse(request, length > 0 ? static_cast<uint64_t>(length) : 0, sink, aborted);
            if (job.kind == Job::kSubmit) result_.responseText.assign(collected.begin(), collected.end());
            return code;
        }
    }
    // Reached only for a kind that no case above handles; it reports OK.
    return kTransferOk;
}

}  // namespace nb
