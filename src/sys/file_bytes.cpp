/*
 * Reads and writes whole files and maps Win32 errors to the engine's file codes, so each call
 * answers 0 or one code. Reads share the file with other readers only, and the write opens it
 * exclusively.
 */
#include "sys/file_bytes.h"

#include <algorithm>
#include <new>

#include "core/project/error_codes.h"
#include "sys/handle.h"

namespace nb {

// Only four errors have their own code; every other error becomes kErrFailedToLoadFile.
int FileCodeOfError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return err::kErrSpecifiedFileNotFound;
    case ERROR_PATH_NOT_FOUND: return err::kErrInvalidSourceSpecified;
    case ERROR_ACCESS_DENIED: return err::kErrOsDeniedFileAccess;
    case ERROR_SHARING_VIOLATION: return err::kErrSharingViolation;
    default: return err::kErrFailedToLoadFile;
    }
}

int ReadFileBlocks(const std::string& path, const std::function<bool(const std::uint8_t*, std::size_t)>& take) {
    unique_hfile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return FileCodeOfError(::GetLastError());
    // One 64 KiB buffer serves every block, so take sees each block's bytes only for the length of
    // its call.
    std::vector<std::uint8_t> block(65536);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), block.data(), static_cast<DWORD>(block.size()), &got, nullptr))
            return FileCodeOfError(::GetLastError());
        if (got == 0) return kFileCodeOk;
        if (!take(block.data(), got)) return err::kErrFailedToLoadFile;
    }
}

int ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    unique_hfile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return FileCodeOfError(::GetLastError());
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) return FileCodeOfError(::GetLastError());
    // A file beyond 0x7fffffff bytes is refused as out of memory before any allocation is tried,
    // and so is a failed allocation.
    if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > 0x7fffffffULL) {
        return err::kErrInsufficientMemory;
    }
    try {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return err::kErrInsufficientMemory;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Reads go in pieces of at most 1 MiB. A file that shrinks after its size was taken ends
        // the loop at a zero read, and bytes is cut to what was read; a read error leaves bytes
        // empty.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD got = 0;
        if (!::ReadFile(file.get(), bytes.data() + done, want, &got, nullptr)) {
            bytes.clear();
            return FileCodeOfError(::GetLastError());
        }
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return kFileCodeOk;
}

int WriteFileBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    unique_hfile file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
    if (!file) return FileCodeOfError(::GetLastError());
    std::size_t done = 0;
    while (done < size) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 20));
        DWORD written = 0;
        // A write that reports no bytes ends the loop as a failure, and the file already created
        // and partly written stays in place.
        if (!::WriteFile(file.get(), data + done, want, &written, nullptr) || written == 0) {
            return FileCodeOfError(::GetLastError());
        }
        done += written;
    }
    return kFileCodeOk;
}

}  // namespace nb
