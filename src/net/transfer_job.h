#pragma once
// One transfer operation's arguments, as the public operations hand them to
// the HTTP and FTP runs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/internet_transfer.h"
#include "net/url_text.h"

namespace nb {

// Context numbers the status callback sees on every handle of a transfer.
enum TransferContext : int {
    kContextFileOrForm = 1,
    kContextRequest = 2,
    kContextMemory = 3,
    kContextFtpFile = 4,
    kContextFtpMemory = 5,
};

struct InternetTransfer::Job {
    enum Kind { kToFile, kToMemory, kSubmit, kSize, kTest };
    Job(Kind kind_, int context_, std::string url_, std::string user_, std::string password_,
        std::string proxyUser_, std::string proxyPassword_, std::string proxy_, int port_, int timeout_,
        int transferMode_, bool secure_)
        : kind(kind_), context(context_), url(std::move(url_)), user(std::move(user_)),
          password(std::move(password_)), proxyUser(std::move(proxyUser_)),
          proxyPassword(std::move(proxyPassword_)), proxy(std::move(proxy_)), port(port_), timeout(timeout_),
          transferMode(transferMode_), secure(secure_) {}

    Kind kind = kToFile;
    int context = kContextRequest;
    std::string url;
    std::string user, password, proxyUser, proxyPassword, proxy;
    int port = 0;
    int timeout = 0;
    int transferMode = 0;
    bool secure = false;
    FormValues values;
    bool useGet = false;
    std::string destination;
    std::vector<unsigned char>* buffer = nullptr;
    int64_t* size = nullptr;
    bool asciiMode = false;
    bool passive = true;
};

}  // namespace nb
