/*
 * Provides the destinations a download writes to. MemorySink appends to a caller's vector.
 * FileSink writes into a temporary file in the destination's folder, buffered in 64 KiB chunks,
 * and Commit renames that file over the destination. A FileSink needs Open before Write and Commit
 * after the last Write; one destroyed without a successful Commit deletes its temporary file.
 * Failures return the transfer codes below and fill the caller's error number and text.
 */
#include "net/transfer_sink.h"

#include <new>

#include "core/text/strings.h"

namespace nb {

namespace {

constexpr size_t kWriteChunk = 64 * 1024;
// These equal kTransferDestinationOpen, kTransferWrite and kTransferMemory.
constexpr int kDestinationOpen = 5;
constexpr int kFileWrite = 8;
constexpr int kMemory = 12;

// The folder part of a path, with its trailing backslash ("" when none).
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int OpenFailure(uint32_t error, uint32_t& errorCode, std::string& errorText) {
    errorCode = error;
    errorText = SystemErrorMessage(error);
    return kDestinationOpen;
}

}  // namespace

std::string SystemErrorMessage(uint32_t error) {
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<char*>(&text), 0, nullptr);
    unique_hlocal owner(text);
    if (length == 0 || !text) return "Unknown error.";
    std::string message(text, length);
    const size_t cr = message.find_first_of("\r\n");
    // Only the message's first line is kept.
    if (cr != std::string::npos) message.erase(cr);
    return message;
}

int MemorySink::Write(const char* data, uint32_t size, uint32_t& errorCode, std::string& errorText) {
    try {
        // An allocation failure is turned into kMemory instead of escaping the transfer.
        buffer_.insert(buffer_.end(), data, data + size);
    } catch (const std::bad_alloc&) {
        errorCode = ERROR_NOT_ENOUGH_MEMORY;
        errorText = "Memory error while downloading file.";
        return kMemory;
    }
    return 0;
}

FileSink::~FileSink() {
    // An open file_ means Commit never closed it, so the partial temporary file is removed.
    if (file_) {
        file_.reset();
        ::DeleteFileA(tempPath_.c_str());
    }
}

int FileSink::Open(uint32_t& errorCode, std::string& errorText) {
    std::string folder = FolderOf(destination_);
    char temp[MAX_PATH + 16] = {};
    // The temporary file sits in the destination's folder (the current folder when the path has
    // none), so the final move stays within that folder.
    if (::GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "nbd", 0, temp) == 0)
        return OpenFailure(::GetLastError(), errorCode, errorText);
    tempPath_ = temp;
    file_.reset(::CreateFileA(tempPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) {
        const DWORD error = ::GetLastError();
        ::DeleteFileA(tempPath_.c_str());
        return OpenFailure(error, errorCode, errorText);
    }
    pending_.reserve(kWriteChunk);
    return 0;
}

int FileSink::Flush(uint32_t& errorCode, std::string& errorText) {
    if (pending_.empty()) return 0;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file_.get(), pending_.data(), static_cast<DWORD>(pending_.size()), &written, nullptr);
    if (!ok || written != pending_.size()) {
        // A write that reports success but writes fewer bytes is recorded as ERROR_DISK_FULL.
        const DWORD error = ok ? ERROR_DISK_FULL : ::GetLastError();
        errorCode = error;
        errorText = Format("Error writing the destination file: %d-%u", static_cast<int>(error),
                           static_cast<unsigned>(error));
        return kFileWrite;
    }
    pending_.clear();
    return 0;
}

int FileSink::Write(const char* data, uint32_t size, uint32_t& errorCode, std::string& errorText) {
    pending_.insert(pending_.end(), data, data + size);
    return pending_.size() >= kWriteChunk ? Flush(errorCode, errorText) : 0;
}

int FileSink::Commit(uint32_t& errorCode, std::string& errorText) {
    if (const int code = Flush(errorCode, errorText)) return code;
    // The file must be closed before it can be moved; closing it also keeps the destructor from
    // deleting it.
    file_.reset();
    if (!::MoveFileExA(tempPath_.c_str(), destination_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileA(tempPath_.c_str());
        return OpenFailure(error, errorCode, errorText);
    }
    return 0;
}

}  // namespace nb
