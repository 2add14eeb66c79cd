#pragma once
// Where a transfer reports how far it got; the receiver may cancel it. The
// layers above implement it to show the reports to the user or to a script.
#include <cstdint>
#include <string>

namespace nb {

class TransferProgress {
public:
    virtual ~TransferProgress() = default;

    // Byte progress (statusMessageId empty) and status reports (an MSG_* id
    // the receiver translates). rate is in bytes per millisecond; secondsLeft
    // is -1 and timeLeftText empty when unknown. Non-zero continues, 0 cancels.
    virtual int OnProgress(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                           const std::string& timeLeftText, const std::string& statusMessageId) = 0;

    // The server and the file an attempt reads, told before its reports, so
    // they can say what is downloaded from where.
    virtual void OnSource(const std::string& serverName, const std::string& remoteFileName) {}

    // True once the receiver has cancelled for good. The transfer asks
    // between its steps and after its last report, whose answer it does not
    // take: a cancel there still counts.
    virtual bool Cancelled() const { return false; }
};

}  // namespace nb
