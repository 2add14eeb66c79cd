/*
 * Checks the update log's file handling: an open creates any missing folders on the path, a second
 * open appends unless asked to overwrite, and each written line carries a bracketed timestamp, a
 * level word and a tab. A read-only file still opens and takes lines, while writes made before the
 * log is enabled leave nothing.
 */
#include "session/update_log.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/log/log_line.h"
#include "sys/file_system.h"
#include "test_folder.h"

namespace nb {
namespace {

using test::ReadWholeFile;

TEST(SetupLog, AppendsOrOverwritesAndCreatesTheFolder) {
    test::TestFolder folder;
    const std::string path = folder / "new\\sub\\Update Log.txt";
    {
        UpdateLog log;
        log.enabled = true;
        ASSERT_TRUE(log.Open(path, false));
        log.Write("first", kLogSuccess, 0);
    }
    {
        UpdateLog log;
        log.enabled = true;
        ASSERT_TRUE(log.Open(path, false));
        // A non-zero code is appended as " (42)"; the zero code of the first write adds nothing.
        log.Write("second", kLogError, 42);
    }
    std::string text = ReadWholeFile(path);
    EXPECT_NE(text.find("] Success\tfirst\r\n"), std::string::npos);
    EXPECT_NE(text.find("] Error\tsecond (42)\r\n"), std::string::npos);
    EXPECT_EQ(text[0], '[');
    EXPECT_EQ(text.find("] "), 20u);  // "[MM/DD/YYYY HH:MM:SS"
    {
        UpdateLog log;
        log.enabled = true;
        // Opening with true overwrites, so both earlier lines are gone and only the raw text
        // remains, with no stamp or line end.
        ASSERT_TRUE(log.Open(path, true));
        log.WriteRaw("raw text", true);
    }
    EXPECT_EQ(ReadWholeFile(path), "raw text");
}

TEST(SetupLog, ReadOnlyFilesAreMadeWritableAndDisabledLogsWriteNothing) {
    test::TestFolder folder;
    const std::string path = folder / "log.txt";
    test::WriteWholeFile(path, "old\r\n");
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    UpdateLog log;
    ASSERT_TRUE(log.Open(path, false));
    // Open succeeded, yet with enabled still false this line is not written.
    log.Write("dropped: the log is not enabled", kLogNotice, 0);
    log.enabled = true;
    log.Write("kept", kLogNotice, 0);
    // The old text still leads the file, so this open appended rather than replaced.
    EXPECT_EQ(ReadWholeFile(path).substr(0, 5), "old\r\n");
    EXPECT_NE(ReadWholeFile(path).find("Notice\tkept\r\n"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(path).find("dropped"), std::string::npos);
}

}  // namespace
}  // namespace nb
