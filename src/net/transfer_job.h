#pragma once
// What one transfer operation adds to its request, as the public operations
// hand it to the HTTP and FTP runs.
#include <string>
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
    Job(Kind kind_, int context_) : kind(kind_), context(context_) {}

    Kind kind = kToFile;
    int context = kContextRequest;
    // HTTP: the request's own, except for a connection test, which always
    // asks plain HTTP in binary mode.
    int transferMode = 0;
    bool secure = false;
    FormValues values;
    bool useGet = false;
    std::string destination;
    std::vector<unsigned char>* buffer = nullptr;
};

}  // namespace nb
