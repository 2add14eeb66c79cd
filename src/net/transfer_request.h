#pragma once
// What a transfer operation is asked to do: the address, the credentials,
// the connection settings and where its progress goes. The defaults are
// those of a transfer nobody set anything on.
#include <string>

struct HWND__;

namespace nb {

class ProgressObserver;

// The values of TransferRequest::transferMode.
constexpr int kTransferModeBinary = 0;
constexpr int kTransferModeAscii = 1;

struct TransferRequest {
    std::string url;
    std::string user;
    std::string password;
    // HTTP only: the answer when a proxy asks for credentials.
    std::string proxyUser;
    std::string proxyPassword;
    // Empty: the system's proxy settings.
    std::string proxy;
    int port = 0;
    // Connect, send and receive time-outs in seconds; 0 keeps the system's.
    int timeout = 0;
    // HTTP: non-zero (kTransferModeAscii) asks for an ASCII transfer.
    int transferMode = kTransferModeBinary;
    // HTTP: the request goes to an HTTPS server.
    bool secure = false;
    // FTP: ASCII instead of binary, and passive connections.
    bool asciiMode = false;
    bool passive = true;
    // HTTP without an explicit proxy: try the routes of the system's proxy script.
    bool useAutoProxy = true;
    bool ignoreInvalidCertificate = false;
    // A server or proxy that asks for credentials nobody gave may ask the user.
    bool interactiveAuth = true;
    // The window a credentials dialog belongs to; none, no dialog.
    HWND__* ownerWindow = nullptr;
    // Receives the reports and may cancel; none, the transfer runs unwatched.
    ProgressObserver* progress = nullptr;
};

}  // namespace nb
