#pragma once
// Window ids handed out while a canvas lives (web views take theirs from
// here): the lowest free id from 100 to 4000.
#include <bitset>
#include <cstdint>

namespace nb {

class WindowIdPool {
public:
    static constexpr int kFirstId = 100;
    static constexpr int kLastId = 4000;

    // Frees every id; a new canvas starts with a full pool.
    void Reset() { used_.reset(); }
    // The lowest free id, now marked used; -1 when none is free.
    int Allocate() {
        for (int id = kFirstId; id <= kLastId; ++id) {
            if (!used_[static_cast<std::size_t>(id - kFirstId)]) {
                used_.set(static_cast<std::size_t>(id - kFirstId));
                return id;
            }
        }
        return -1;
    }
    // Ids outside the range are not the pool's and are ignored.
    void Release(int id) {
        if (id >= kFirstId && id <= kLastId) used_.reset(static_cast<std::size_t>(id - kFirstId));
    }
    static bool InRange(int id) { return id >= kFirstId && id <= kLastId; }

private:
    std::bitset<kLastId - kFirstId + 1> used_;
};

}  // namespace nb
