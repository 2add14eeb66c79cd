/*
 * Wraps one WinINet session handle, opened with the system's preconfigured settings or an explicit
 * proxy, and routes its status reports to a listener. Every handle opened with CallbackContext()
 * hands the session pointer back to StatusCallback, which maps the report to a message id through
 * MessageForStatus and passes it on. A false answer sets aborted, which the transfer code watches.
 * The destructor unhooks the callback before the handle closes.
 */
#include "net/internet_session.h"

#include <utility>

#include "net/transfer_job.h"

namespace nb {

namespace {

const char kUserAgent[] = "Novabridge 3.5";

}  // namespace

InternetSession::InternetSession(StatusListener listener, int context, const std::string& proxy, int timeout)
    : listener_(std::move(listener)), context_(context) {
    handle_.reset(proxy.empty() ? ::InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)
                                : ::InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_PROXY, proxy.c_str(), nullptr, 0));
    // A failed open leaves handle_ empty; operator bool reports it, and neither timeouts nor the
    // callback are set.
    if (!handle_) return;
    SetTimeouts(handle_.get(), timeout);
    ::InternetSetStatusCallbackA(handle_.get(), StatusCallback);
}

// The callback is cleared in the body because handle_ closes only afterwards, and its closing
// reports must not reach a session being destroyed.
InternetSession::~InternetSession() {
    if (!handle_) return;
    ::InternetSetStatusCallbackA(handle_.get(), nullptr);
}

void InternetSession::SetTimeouts(HINTERNET handle, int timeout) {
    if (timeout == 0 || !handle) return;
    // Seconds become milliseconds, e.g. 30 becomes 30000.
    DWORD ms = static_cast<DWORD>(timeout) * 1000;
    ::InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &ms, sizeof ms);
    ::InternetSetOptionA(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &ms, sizeof ms);
    ::InternetSetOptionA(handle, INTERNET_OPTION_SEND_TIMEOUT, &ms, sizeof ms);
}

const char* InternetSession::MessageForStatus(unsigned long status, int context) {
    const bool ftp = context == kContextFtpFile || context == kContextFtpMemory;
    switch (status) {
        case INTERNET_STATUS_RESOLVING_NAME: return "MSG_RESOLVING_HOST_NAME";
        case INTERNET_STATUS_NAME_RESOLVED: return "MSG_HOST_NAME_RESOLVED";
        case INTERNET_STATUS_CONNECTING_TO_SERVER: return "MSG_CONNECTING_TO_SERVER";
        case INTERNET_STATUS_CONNECTED_TO_SERVER: return "MSG_CONNECTED_TO_SERVER";
        case INTERNET_STATUS_CLOSING_CONNECTION: return "MSG_CLOSING_CONNECTION";
        case INTERNET_STATUS_CONNECTION_CLOSED: return "MSG_CONNECTION_CLOSED";
        // Handle creation and closing are only shown for FTP transfers.
        case INTERNET_STATUS_HANDLE_CREATED: return ftp ? "MSG_STATUS_HANDLE_CREATED" : nullptr;
        case INTERNET_STATUS_HANDLE_CLOSING: return ftp ? "MSG_STATUS_HANDLE_CLOSING" : nullptr;
        case INTERNET_STATUS_REQUEST_COMPLETE: return "MSG_STATUS_REQUEST_COMPLETE";
        case INTERNET_STATUS_REDIRECT: return "MSG_REDIRECTING";
        default: return nullptr;
    }
}

void CALLBACK InternetSession::StatusCallback(HINTERNET, DWORD_PTR context, DWORD status, LPVOID, DWORD) {
    auto* session = reinterpret_cast<InternetSession*>(context);
    if (!session || !session->listener_) return;
    const char* message = MessageForStatus(status, session->context_);
    if (!message) return;
    if (!session->listener_(message)) session->aborted = true;
}

}  // namespace nb
