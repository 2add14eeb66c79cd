#pragma once
// One WinINet session handle with the status callback that turns connection
// reports into the transfer's progress messages.
#include <functional>
#include <string>

#include "sys/handle.h"

namespace nb {

class InternetSession {
public:
    // Answers a status report (an MSG_* id the receiver translates); false
    // cancels the transfer.
    using StatusListener = std::function<bool(const char* messageId)>;

    // proxy empty: the system's preconfigured settings. A timeout of 0 keeps the
    // system defaults; otherwise connect, send and receive time-outs in seconds.
    InternetSession(StatusListener listener, int context, const std::string& proxy, int timeout);
    ~InternetSession();
    InternetSession(const InternetSession&) = delete;
    InternetSession& operator=(const InternetSession&) = delete;

    HINTERNET get() const { return handle_.get(); }
    // The context value every handle of this session is opened with: the
    // status callback finds its session, and so its listener, through it.
    DWORD_PTR CallbackContext() const { return reinterpret_cast<DWORD_PTR>(this); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Set when a status report was answered with cancel.
    bool aborted = false;

    // The connect, send and receive time-outs (seconds; 0 keeps the system's)
    // on one handle. Connections and requests get them too, as not every
    // system lets them inherit the session's.
    static void SetTimeouts(HINTERNET handle, int timeout);

    // The message id for a status report, or nullptr when it is not shown.
    static const char* MessageForStatus(unsigned long status, int context);

private:
    static void CALLBACK StatusCallback(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID info,
                                        DWORD infoLength);
    unique_hinternet handle_;
    StatusListener listener_;
    int context_;  // which kind of transfer, for the messages it shows
};

}  // namespace nb
