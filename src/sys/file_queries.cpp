/*
 * Small read-only queries about a path: its size, its short 8.3 form, the CRC-32 of its content
 * through zlib, and whether another handle holds it open.
 */
#include "sys/file_queries.h"

#include <windows.h>
#include <zlib.h>

#include <vector>

#include "sys/handle.h"

namespace nb {

bool ReadFileSize(const std::string& path, std::uint64_t& size) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool ReadShortPath(const std::string& path, std::string& shortPath) {
    // The needed size is asked first; a path may grow or shrink between the
    // two calls, so the answer is checked again.
    DWORD needed = ::GetShortPathNameA(path.c_str(), nullptr, 0);
    // When the buffer is too small, the call returns the size it needs. Up to three tries follow a
    // path whose short form changes between calls, and a zero result ends in failure.
    for (int attempt = 0; needed != 0 && attempt < 3; ++attempt) {
        std::vector<char> buffer(needed + 1);
        const DWORD length = ::GetShortPathNameA(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return false;
        if (length < buffer.size()) {
            shortPath.assign(buffer.data(), length);
            return true;
        }
        needed = length;
    }
    return false;
}

bool ReadFileCrc32(const std::string& path, std::uint32_t& crc) {
    unique_hfile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return false;
    // crc32 with a null buffer gives zlib's starting value. The file is then summed in 2048-byte
    // blocks, and a read error discards the partial sum.
    uLong sum = ::crc32(0L, Z_NULL, 0);
    char block[2048];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.get(), block, sizeof block, &read, nullptr)) return false;
        if (read == 0) break;
        sum = ::crc32(sum, reinterpret_cast<const Bytef*>(block), read);
    }
    crc = static_cast<std::uint32_t>(sum);
    return true;
}

FileUse QueryFileUse(const std::string& path) {
    // Opening for writing with no sharing fails with a sharing violation when any other handle is
    // open. Only that error means InUse, and only a missing file or path means Missing. Any other
    // error, such as access denied, reports Free.
    unique_hfile file(
        ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return FileUse::Free;
    const DWORD error = ::GetLastError();
    if (error == ERROR_SHARING_VIOLATION) return FileUse::InUse;
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileUse::Missing : FileUse::Free;
}

}  // namespace nb
