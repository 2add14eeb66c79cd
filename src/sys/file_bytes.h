#pragma once
// Whole-file reads and writes for actions that report file codes: file not
// found 1000, path not found 1019, access denied 1004, sharing violation 1014,
// anything else 1001.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "core/project/error_codes.h"

namespace nb {

constexpr int kFileCodeOk = 0;

// The file code of a Win32 error value.
int FileCodeOfError(DWORD error);

// Reads the whole file into `bytes`; returns 0 or a file code.
int ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);

// Reads the file from start to end, handing each block read to `take`, which
// answers false to stop with kErrFailedToLoadFile. Returns 0 or a file code.
int ReadFileBlocks(const std::string& path, const std::function<bool(const std::uint8_t*, std::size_t)>& take);

// Creates (or truncates) the file and writes the bytes; returns 0 or a file code.
int WriteFileBytes(const std::string& path, const std::uint8_t* data, std::size_t size);
inline int WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFileBytes(path, bytes.data(), bytes.size());
}

}  // namespace nb
