#pragma once
// Moves a file's last-write time, so install decisions by date have a newer
// and an older file to compare.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "sys/handle.h"

namespace nb::test {

// Sets the last-write time of `path` to `seconds` before now.
inline void SetLastWriteAge(const std::string& path, int seconds) {
    unique_hfile file(::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                    nullptr));
    ASSERT_TRUE(file) << path;
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER value;
    value.LowPart = now.dwLowDateTime;
    value.HighPart = now.dwHighDateTime;
    value.QuadPart -= static_cast<long long>(seconds) * 10000000LL;
    const FILETIME time{value.LowPart, value.HighPart};
    ASSERT_TRUE(::SetFileTime(file.get(), nullptr, nullptr, &time)) << path;
}

}  // namespace nb::test
