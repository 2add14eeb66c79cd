#pragma once
// Transfer rate and time left of one download, sampled at most once a second.
// Portable: the caller passes the tick count. Counters are 64-bit so files
// past 4 GB keep their progress right.
#include <cstdint>
#include <string>

namespace nb {

class TransferRate {
public:
    TransferRate(uint64_t total, uint32_t startTick) : total_(total), startTick_(startTick) {}

    // Counts one block; true when a new sample was taken (more than 1000 ms
    // after the last one; the first block always samples).
    bool Update(uint32_t blockBytes, uint32_t now);

    uint64_t total() const { return total_; }
    uint64_t done() const { return done_; }
    double rate() const { return rate_; }  // bytes per millisecond
    int secondsLeft() const { return secondsLeft_; }
    const std::string& timeLeftText() const { return timeLeftText_; }

private:
    uint64_t total_;
    uint32_t startTick_;
    uint64_t done_ = 0;
    uint64_t bytesAtLastSample_ = 0;
    uint32_t lastSampleTick_ = 0;
    double rate_ = 0.0;
    int secondsLeft_ = -1;
    std::string timeLeftText_;
};

}  // namespace nb
