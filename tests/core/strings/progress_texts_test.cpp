#include "core/strings/progress_texts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace nb {
namespace {

TEST(ProgressTexts, SizesShowInTheUnitTheTotalCallsFor) {
    const SizeUnitWords words{"bytes", "KB", "MB"};
    struct Case {
        std::uint64_t done;
        std::uint64_t total;
        const char* text;
    } cases[] = {
        {0, 0, "0 bytes/0 bytes"},
        {512, 1024, "512 bytes/1024 bytes"},
        {1024, 1025, "1.0 KB/1.0 KB"},
        {2048, 4096, "2.0 KB/4.0 KB"},
        {1048576, 1048576, "1024.0 KB/1024.0 KB"},
        {1572864, 3145728, "1.5 MB/3.0 MB"},
        {3ull << 31, 6ull << 31, "6144.0 MB/12288.0 MB"},
        // A total that came in smaller than what arrived keeps the total's unit.
        {5000, 1000, "5000 bytes/1000 bytes"},
        // An unknown total (0) shows the bytes that arrived.
        {5000, 0, "5000 bytes/0 bytes"},
        // Each unit starts just above its size.
        {1024, 1024, "1024 bytes/1024 bytes"},
        {1048577, 1048577, "1.0 MB/1.0 MB"},
        // One decimal, rounded to nearest: 1126/1024 = 1.0996, 1075/1024 = 1.0498.
        {1126, 2048, "1.1 KB/2.0 KB"},
        {1075, 2048, "1.0 KB/2.0 KB"},
        // Beyond the 32 bits of a 4 GB count.
        {4294967297ull, 4294967297ull, "4096.0 MB/4096.0 MB"},
        {UINT64_MAX, UINT64_MAX, "17592186044416.0 MB/17592186044416.0 MB"},
    };
    for (const Case& c : cases) EXPECT_EQ(SizeProgressText(c.done, c.total, words), c.text) << c.done;
    EXPECT_EQ(SizeProgressText(2048, 4096, {"o", "Kio", "Mio"}), "2.0 Kio/4.0 Kio");
}

TEST(ProgressTexts, PercentIsWholeAndNeverOverflows) {
    struct Case {
        std::uint64_t done;
        std::uint64_t total;
        int percent;
    } cases[] = {
        {0, 0, 0},
        {5, 0, 0},
        {0, 10, 0},
        {29, 100, 29},
        // Exact where a division in floating point falls just short: 57/100*100 = 56.99999.
        {57, 100, 57},
        {199, 200, 99},
        {1, 3, 33},
        {2, 3, 66},
        {999, 1000, 99},
        {1000, 1000, 100},
        {2000, 1000, 100},
        {4294967296ull, 5368709120ull, 80},
        {4294967297ull, 4294967296ull, 100},
        {1ull << 32, 3ull << 32, 33},
        {90000000000000000ull, 100000000000000000ull, 90},
        {1ull << 63, UINT64_MAX, 50},
        {UINT64_MAX, UINT64_MAX, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

}  // namespace
}  // namespace nb
