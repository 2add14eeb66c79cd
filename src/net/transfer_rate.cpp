/*
 * Accumulates downloaded bytes and, once more than 1000 ms have passed since the last sample,
 * recomputes the rate over that interval and the time left from the average since the start.
 */
#include "net/transfer_rate.h"

#include <cstdio>

namespace nb {

bool TransferRate::Update(uint32_t blockBytes, uint32_t now) {
    done_ += blockBytes;
    if (bytesAtLastSample_ == 0) bytesAtLastSample_ = done_;
    const uint32_t sinceSample = now - lastSampleTick_;
    if (sinceSample <= 1000) return false;
    rate_ = static_cast<double>(done_ - bytesAtLastSample_) / sinceSample;
    bytesAtLastSample_ = done_;
    lastSampleTick_ = now;
    timeLeftText_.clear();
    secondsLeft_ = -1;
    if (total_ != 0 && done_ != 0) {
        const double elapsed = static_cast<double>(now - startTick_);
        // Example: 25 of 100 bytes after 10000 ms gives 10000/25*75*0.001 = 30 seconds, shown as
        // "00:30".
        const double left = done_ >= total_ ? 0.0 : elapsed / done_ * (total_ - done_) * 0.001;
        secondsLeft_ = left > 2147483647.0 ? 2147483647 : static_cast<int>(left);
        const unsigned seconds = static_cast<unsigned>(secondsLeft_);
        char text[32];
        std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
        timeLeftText_ = text;
    }
    return true;
}

}  // namespace nb
