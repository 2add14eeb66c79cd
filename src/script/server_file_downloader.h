#pragma once
// The progress sink of a server file fetch and of the self-update that
// follows it. The reports go to the script's progress function when the
// script gave one, else to the status dialog's script functions while the
// dialog is shown.
#include <cstdint>
#include <string>

#include "session/lua.h"
#include "session/self_update.h"

namespace nb {

class Session;

class CServerFileDownloader : public CUpdateDownloader {
public:
    // `progressIndex` is the stack index of the script's progress argument,
    // or 0 when the script gave none; the value is kept until destruction.
    // L's session must be attached.
    CServerFileDownloader(lua_State* L, int progressIndex);
    ~CServerFileDownloader() override;

    int OnProgress(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                   const std::string& timeLeftText, const std::string& statusMessageId) override;

    // Why the reports cancelled the transfer: 1027 the function or the
    // status dialog asked to, 1028 the function raised an error, 1029 the
    // progress argument is not a function; 0 when they did not.
    int callbackError = 0;

private:
    int ToProgressFunction(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                           const std::string& timeLeftText, const std::string& statusText);
    int ToStatusDialog(uint64_t totalBytes, uint64_t doneBytes, double rate, const std::string& timeLeftText,
                       const std::string& statusText);
    void PushUpdateTable();

    lua_State* L_;
    Session& setup_;
    int progressRef_;
    bool reportedToStatusDialog_ = false;
};

// The size text of a status-dialog report: bytes, or kilobytes above 1024
// bytes, or megabytes above 1048576 bytes, in the current language's units.
std::string ProgressSizeText(const Session& setup, uint64_t doneBytes, uint64_t totalBytes);
// done * 100 / total, 0 when the total is unknown.
int ProgressPercentage(uint64_t doneBytes, uint64_t totalBytes);

}  // namespace nb
