#pragma once
// Where long work reports how far it got: a transfer (the bytes of a download
// and its status steps) or a file operation (the bytes copied, the entries
// deleted). The layers above implement it to show the reports to the user or
// to a script, and may cancel the work.
#include <cstdint>
#include <string>

namespace nb {

struct ProgressReport {
    // Of the whole operation, in bytes (entries for a delete); total 0 when unknown.
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    // Of the file in hand, for copies over several files.
    std::uint64_t itemDone = 0;
    std::uint64_t itemTotal = 0;
    // Transfers: bytes per millisecond, and the time left in seconds (-1 when
    // unknown) and as "mm:ss" (empty when unknown).
    double rate = 0.0;
    int secondsLeft = 0;
    std::string timeLeftText;
    // A status report carries an MSG_* id the receiver translates and no
    // byte counts; byte progress leaves it empty.
    std::string statusMessageId;
};

// The cancel protocol: OnProgress answers false to cancel, and from that
// answer on Cancelled() is true. A receiver may also cancel on its own (an
// exit request), so the work asks Cancelled() between its steps and after a
// report whose answer it does not take (a transfer's last one).
class ProgressObserver {
public:
    virtual ~ProgressObserver() = default;

    // What the following reports are about: a transfer's server and remote
    // file name, or a file operation's source and target path (target empty
    // for a delete).
    virtual void OnSource(const std::string& from, const std::string& item) {}

    // True to go on.
    virtual bool OnProgress(const ProgressReport& report) = 0;

    virtual bool Cancelled() const = 0;
};

}  // namespace nb
