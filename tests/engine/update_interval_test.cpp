// The minimum interval between sessions against the real registry of the
// prefix, in-process and through the real engine with its message box.
#include "engine/update_interval_check.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/text/strings.h"
#include "engine_run.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/registry_engine.h"

namespace nb {
namespace {

const int kActionsCurrentUser = 2;  // the registry actions' numbering, used only to clean up

// Each fixture works on a real HKEY_CURRENT_USER key named after the process ID, so test processes
// running in parallel never share a stored time.
class UpdateInterval : public ::testing::Test {
protected:
    UpdateInterval() {
        interval.enabled = 1;
        interval.rootKey = kRootCurrentUser;
        interval.key = Format("Software\\NovabridgeTests\\Interval_%lu", ::GetCurrentProcessId());
        interval.days = 1;
    }
    // Deleting the common parent key removes every Interval_ key this process made, including keys
    // left by failed assertions.
    ~UpdateInterval() override { RegistryDeleteKey(kActionsCurrentUser, "Software\\NovabridgeTests"); }

    // Writes the "UI" value with any type and size, so tests can plant data the check cannot read.
    // A failed ASSERT only leaves this helper, not the test.
    void Store(DWORD type, const void* data, DWORD size) {
        unique_hkey key;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, interval.key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                    key.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExA(key.get(), "UI", 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }
    // Stores the time as a REG_DWORD, the form the check reads back.
    void StoreTime(std::uint32_t time) {
        const DWORD value = time;
        Store(REG_DWORD, &value, sizeof(value));
    }
    // Returns false when the stored value cannot be read as a time.
    bool Stored(std::uint32_t& time) { return ReadLastSessionTime(interval, time); }

    UpdateIntervalSettings interval;
    // A fixed clock in seconds keeps the results independent of the real time. One day is 86400
    // seconds.
    const std::uint32_t now = 1800000000u;
};

// Root numbers 0 through 6 map to the predefined roots in this order. Any other number, such as 7
// or -1, gives a null key.
TEST_F(UpdateInterval, TheRecordsRootNumbersNameTheirOwnRoots) {
    const std::pair<std::int32_t, HKEY> roots[] = {
        {0, HKEY_CLASSES_ROOT}, {1, HKEY_CURRENT_USER},     {2, HKEY_LOCAL_MACHINE}, {3, HKEY_USERS},
        {4, HKEY_CURRENT_CONFIG}, {5, HKEY_PERFORMANCE_DATA}, {6, HKEY_DYN_DATA},      {7, nullptr},
        {-1, nullptr},
    };
    for (const auto& root : roots) EXPECT_EQ(UpdateIntervalRootKey(root.first), root.second) << root.first;
}

TEST_F(UpdateInterval, AnAllowedSessionIsRecordedAndOneTooSoonIsNot) {
    // A first session: nothing stored yet.
    EXPECT_FALSE(CheckUpdateInterval(interval, now).tooSoon);
    std::uint32_t stored = 0;
    ASSERT_TRUE(Stored(stored));
    EXPECT_EQ(stored, now);

    // Three hours later: too soon, and the first session's time stays, so
    // trying again every few hours never gets through early.
    const UpdateIntervalOutcome early = CheckUpdateInterval(interval, now + 3 * 3600);
    EXPECT_TRUE(early.tooSoon);
    // The message shows the time elapsed since the stored session, not the time left. 3 × 3600
    // seconds prints as Days 00, Hours 03, Minutes 00, each field with two digits.
    EXPECT_EQ(early.message,
              "Sorry not enough time has elapsed since your previous update:\r\nDays: 00, Hours: 03, Minutes: 00");
    // 23 hours is 82800 seconds, still under the one-day limit of 86400.
    EXPECT_TRUE(CheckUpdateInterval(interval, now + 23 * 3600).tooSoon);
    ASSERT_TRUE(Stored(stored));
    EXPECT_EQ(stored, now);

    // A day after the first session: allowed and recorded.
    EXPECT_FALSE(CheckUpdateInterval(interval, now + 25 * 3600).tooSoon);
    ASSERT_TRUE(Stored(stored));
    // 25 hours (90000 seconds) passes the limit, so the check allows the session and records its
    // time.
    EXPECT_EQ(stored, now + 25 * 3600);
}

// Both text and a two-byte binary value fail to read as a four-byte time. The check then treats
// the session as a first one and overwrites the value with `now`.
TEST_F(UpdateInterval, AnUnreadableValueCountsAsAFirstSession) {
    const char text[] = "1800000000";
    const std::uint8_t shortNumber[] = {1, 2};
    struct Case {
        const char* label;
        DWORD type;
        const void* data;
        DWORD size;
    } cases[] = {
        {"text", REG_SZ, text, sizeof(text)},
        {"two bytes", REG_BINARY, shortNumber, sizeof(shortNumber)},
    };
    for (const Case& c : cases) {
        Store(c.type, c.data, c.size);
        EXPECT_FALSE(CheckUpdateInterval(interval, now).tooSoon) << c.label;
        std::uint32_t stored = 0;
        ASSERT_TRUE(Stored(stored)) << c.label;
        EXPECT_EQ(stored, now) << c.label;
    }
}

// With the interval off, a time stored only 60 seconds earlier neither blocks the session nor gets
// replaced.
TEST_F(UpdateInterval, ADisabledIntervalNeitherReadsNorWrites) {
    interval.enabled = 0;
    StoreTime(now - 60);
    EXPECT_FALSE(CheckUpdateInterval(interval, now).tooSoon);
    std::uint32_t stored = 0;
    ASSERT_TRUE(Stored(stored));
    EXPECT_EQ(stored, now - 60);
}

// The real engine: a session that comes too soon tells the user, runs no
// script and ends with 6; one that comes late enough runs as usual.
TEST_F(UpdateInterval, TheEngineEndsASessionThatComesTooSoon) {
    test::TestFolder folder;
    // The client script writes ran.txt beside the engine, and the session log goes to the same
    // folder, so both show whether the script ran.
    ProjectData project = test::ProjectRunning(
        "TextFile.WriteFromString(_SourceFolder .. '\\\\ran.txt', 'ran', false)", "%SourceFolder%\\session.log");
    project.clientData.updateInterval = interval;
    ASSERT_TRUE(test::WriteEngineDataFile(folder, project));

    // Stored times are set relative to the engine's own clock, so the three-hour and 25-hour gaps
    // hold whenever the test runs.
    const std::uint32_t start = CurrentSessionTime();
    StoreTime(start - 3 * 3600);
    WatchResult result = test::RunEngineIn(folder, "/NOFOCUS");
    ASSERT_FALSE(result.timedOut);
    // A session that comes too soon ends with 6 after showing the interval message in exactly one
    // message box.
    EXPECT_EQ(result.exitCode, 6u);
    ASSERT_EQ(result.dialogs.size(), 1u);
    EXPECT_EQ(result.dialogs[0].text,
              "Sorry not enough time has elapsed since your previous update:\r\nDays: 00, Hours: 03, Minutes: 00");
    EXPECT_FALSE(PathExists(folder / "ran.txt"));
    EXPECT_NE(test::ReadWholeFile(folder / "session.log").find("Notice\tExit update process (Return code: 6)"),
              std::string::npos);
    std::uint32_t stored = 0;
    ASSERT_TRUE(Stored(stored));
    // The refused session leaves the earlier stored time in place.
    EXPECT_EQ(stored, start - 3 * 3600);

    StoreTime(start - 25 * 3600);
    result = test::RunEngineIn(folder, "/NOFOCUS");
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.dialogs.empty());
    EXPECT_EQ(test::ReadWholeFile(folder / "ran.txt"), "ran");
    ASSERT_TRUE(Stored(stored));
    // The engine reads its clock after `start`, so the newly recorded time is at least `start`.
    EXPECT_GE(stored, start);
}

}  // namespace
}  // namespace nb
