// COM started by its first user: with a keeper on the thread it stays until
// the keeper goes; without one it ends with its last user.
#include "sys/com_apartment.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace nb {
namespace {

bool ComRuns() {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    return ::CoGetApartmentType(&type, &qualifier) != CO_E_NOTINITIALIZED;
}

// What each step finds, on a thread of its own that starts without COM.
struct Trace {
    bool beforeUse = true, duringUse = false, afterUse = true, afterSecondUse = true, afterKeeper = true;
};

Trace RunOnFreshThread(bool withKeeper) {
    Trace trace;
    std::thread([&] {
        {
            std::optional<ComKeeper> keeper;
            if (withKeeper) keeper.emplace();
            trace.beforeUse = ComRuns();
            {
                ComApartment use;
                trace.duringUse = ComRuns();
            }
            trace.afterUse = ComRuns();
            { ComApartment again; }
            trace.afterSecondUse = ComRuns();
        }
        trace.afterKeeper = ComRuns();
    }).join();
    return trace;
}

TEST(ComApartment, StartsWithItsFirstUserAndStaysWhileTheThreadKeepsIt) {
    const struct {
        bool keeper;
        bool afterUse;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        const Trace trace = RunOnFreshThread(c.keeper);
        EXPECT_FALSE(trace.beforeUse) << c.keeper;
        EXPECT_TRUE(trace.duringUse) << c.keeper;
        EXPECT_EQ(trace.afterUse, c.afterUse) << c.keeper;
        EXPECT_EQ(trace.afterSecondUse, c.afterUse) << c.keeper;
        EXPECT_FALSE(trace.afterKeeper) << c.keeper;
    }
}

}  // namespace
}  // namespace nb
