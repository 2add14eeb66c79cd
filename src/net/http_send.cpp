// Sending a request with the authentication retry loop, and the result a
// final HTTP status gives.
#include "core/text/strings.h"
#include "net/internet_transfer.h"
#include "net/transfer_job.h"
#include "sys/handle.h"

namespace nb {

namespace {

// Caps the number of sends, so repeated 401 or 407 answers, or repeated dialog retries, end after
// 10 attempts.
constexpr int kMaxSends = 10;
// Sent with every request. The sizeof minus 1 leaves out the terminating NUL.
const char kFormHeader[] = "Content-Type: application/x-www-form-urlencoded";

// Returns 0 when no status can be read. FinishStatus maps 0, like any unlisted status, to
// kTransferHttpStatus.
int QueryStatus(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!::HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        return 0;
    return static_cast<int>(status);
}

bool SetTextOption(HINTERNET request, DWORD option, const std::string& value) {
    // The length passed includes the terminating NUL.
    return ::InternetSetOptionA(request, option, const_cast<char*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1)) != FALSE;
}

// Sets the non-empty credentials on the request. 0, or the result code of
// the credential that could not be set.
int SetCredentials(HINTERNET request, DWORD userOption, const std::string& user, int userFailure,
                   DWORD passwordOption, const std::string& password, int passwordFailure, uint32_t& errorCode) {
    // An empty credential is skipped, not set. Example: on a 401 with no user, no password and no
    // dialog, this returns 0, so the same request is sent again until 10 sends are used up.
    // FinishStatus then gives kTransferHttpStatus.
    if (!user.empty() && !SetTextOption(request, userOption, user)) {
        errorCode = ::GetLastError();
        return userFailure;
    }
    if (!password.empty() && !SetTextOption(request, passwordOption, password)) {
        errorCode = ::GetLastError();
        return passwordFailure;
    }
    return 0;
}

// The answers to a 401 (the server asks) and to a 407 (the proxy asks).
int SetServerCredentials(HINTERNET request, const std::string& user, const std::string& password,
                         uint32_t& errorCode) {
    // A failure to set either server credential is reported as kTransferSendRequest, whereas the
    // proxy credentials have their own codes.
    return SetCredentials(request, INTERNET_OPTION_USERNAME, user, kTransferSendRequest, INTERNET_OPTION_PASSWORD,
                          password, kTransferSendRequest, errorCode);
}

int SetProxyCredentials(HINTERNET request, const std::string& user, const std::string& password,
                        uint32_t& errorCode) {
    return SetCredentials(request, INTERNET_OPTION_PROXY_USERNAME, user, kTransferProxyUser,
                          INTERNET_OPTION_PROXY_PASSWORD, password, kTransferProxyPassword, errorCode);
}

}  // namespace

// Returns true only when a dialog was shown. stop becomes true for ERROR_SUCCESS or
// ERROR_CANCELLED; any other answer leaves it false, and the caller sends again.
bool InternetTransfer::AskUserToRetry(void* request, uint32_t error, bool& stop) {
    // The dialog needs the engine's main window; without one (no session
    // window yet, or a test run) nobody could answer it, so the request is
    // sent again as when no dialog is wanted.
    HWND parent = request_->ownerWindow;
    if (!request_->interactiveAuth || !parent || !::IsWindow(parent)) return false;
    const DWORD answer = ::InternetErrorDlg(parent, request, error,
                                            FLAGS_ERROR_UI_FILTER_FOR_ERRORS | FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS |
                                                FLAGS_ERROR_UI_FLAGS_GENERATE_DATA,
                                            nullptr);
    stop = answer == ERROR_SUCCESS || answer == ERROR_CANCELLED;
    return true;
}

// Sends with no body. A send failure is handled according to its error code, a 200 clears the
// error fields, and a 401 or 407 supplies credentials before resending. Any other status ends the
// loop, and FinishStatus turns it into a result code.
int InternetTransfer::SendWithAuthentication(void* request) {
    int code = kTransferOk;
    for (int send = 0; send < kMaxSends; ++send) {
        code = kTransferOk;
        if (!::HttpSendRequestA(request, kFormHeader, static_cast<DWORD>(sizeof kFormHeader - 1), nullptr, 0)) {
            const DWORD error = ::GetLastError();
            RecordInternetError(error);
            result_.errorText = Format("Send request failed: %u", result_.errorCode);
            code = kTransferOpenRequest;
            bool stop = false;
            // When no dialog can be shown, stop stays false and the request is simply sent again.
            if (error == ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED) {
                AskUserToRetry(request, error, stop);
            } else if (error == ERROR_INTERNET_INVALID_CA) {
                // When invalid certificates are accepted, the ignore flags are added to the
                // request and the next pass resends without asking.
                if (request_->ignoreInvalidCertificate) {
                    DWORD security = 0;
                    DWORD size = sizeof security;
                    ::InternetQueryOptionA(request, INTERNET_OPTION_SECURITY_FLAGS, &security, &size);
                    security |= SECURITY_FLAG_IGNORE_REVOCATION | SECURITY_FLAG_IGNORE_UNKNOWN_CA;
                    ::InternetSetOptionA(request, INTERNET_OPTION_SECURITY_FLAGS, &security, sizeof security);
                } else {
                    AskUserToRetry(request, error, stop);
                }
            } else {
                // Any other send error ends the loop with kTransferOpenRequest.
                stop = true;
            }
            if (stop) break;
            continue;
        }
        result_.httpStatus = QueryStatus(request);
        if (result_.httpStatus == 200) {
            result_.errorCode = 0;
            result_.responseInfoCode = 0;
            break;
        }
        bool stop = false;
        if (result_.httpStatus == 401) {
            // The dialog is offered only when no credentials are configured. If it cannot be
            // shown, the code falls through to setting credentials, which sets nothing when both
            // are empty.
            if (request_->user.empty() && request_->password.empty() &&
                AskUserToRetry(request, ERROR_INTERNET_INCORRECT_PASSWORD, stop)) {
                if (stop) break;
                continue;
            }
            code = SetServerCredentials(request, request_->user, request_->password, result_.errorCode);
        } else if (result_.httpStatus == 407) {
            if (request_->proxyUser.empty() && request_->proxyPassword.empty() &&
                AskUserToRetry(request, ERROR_INTERNET_INCORRECT_PASSWORD, stop)) {
                if (stop) break;
                continue;
            }
            code = SetProxyCredentials(request, request_->proxyUser, request_->proxyPassword, result_.errorCode);
        } else {
            break;
        }
        // A credential that could not be set ends the loop, and its code is the result.
        if (code != kTransferOk) break;
    }
    return FinishStatus(code);
}

// Runs the same resend loop with the form body, but shows no dialogs and never retries a failed
// send.
int InternetTransfer::SendForm(void* request, std::string& body) {
    int code = kTransferOk;
    for (int send = 0; send < kMaxSends; ++send) {
        code = kTransferOk;
        if (!::HttpSendRequestA(request, kFormHeader, static_cast<DWORD>(sizeof kFormHeader - 1),
                                body.empty() ? nullptr : &body[0], static_cast<DWORD>(body.size()))) {
            RecordInternetError(::GetLastError());
            result_.errorText = Format("Send request failed: %u", result_.errorCode);
            code = kTransferOpenRequest;
            break;
        }
        result_.httpStatus = QueryStatus(request);
        if (result_.httpStatus == 401) {
            code = SetServerCredentials(request, request_->user, request_->password, result_.errorCode);
        } else if (result_.httpStatus == 407) {
            code = SetProxyCredentials(request, request_->proxyUser, request_->proxyPassword, result_.errorCode);
        } else {
            break;
        }
        if (code != kTransferOk) break;
    }
    return FinishStatus(code);
}

int InternetTransfer::FinishStatus(int code) {
    // A failed send or credential code passes through unchanged.
    if (code != kTransferOk || result_.httpStatus == 200) return code;
    result_.errorText = Format("Incorrect HTTP status returned by server: %d", result_.httpStatus);
    // Example: a 404 gives kTransferStatus404. A 401 still present after the last send, or a
    // status of 0, gives kTransferHttpStatus.
    switch (result_.httpStatus) {
        case 400: return kTransferStatus400;
        case 403: return kTransferStatus403;
        case 404: return kTransferStatus404;
        case 500: return kTransferStatus500;
        case 503: return kTransferStatus503;
        default: return kTransferHttpStatus;
    }
}

}  // namespace nb
