#pragma once
// Owners of minizip's handles, so that every path out of a function closes
// what it opened.
#include <memory>

#include "core/datafile/minizip_api.h"

namespace nb {

struct UnzipCloser {
    void operator()(void* handle) const { unzClose(handle); }
};
using UnzipHandle = std::unique_ptr<void, UnzipCloser>;

// Closes the entry opened with unzOpenCurrentFile* while in scope.
class UnzipCurrentEntry {
public:
    explicit UnzipCurrentEntry(unzFile file) : file_(file) {}
    ~UnzipCurrentEntry() { unzCloseCurrentFile(file_); }
    UnzipCurrentEntry(const UnzipCurrentEntry&) = delete;
    UnzipCurrentEntry& operator=(const UnzipCurrentEntry&) = delete;

private:
    unzFile file_;
};

// A zip being written. Close() writes the central directory and reports
// whether that worked; an owner destroyed without Close() still closes the
// handle (the output is then incomplete and the caller discards it).
class ZipHandle {
public:
    explicit ZipHandle(zipFile file) : file_(file) {}
    ~ZipHandle() {
        if (file_) zipClose(file_, nullptr);
    }
    ZipHandle(const ZipHandle&) = delete;
    ZipHandle& operator=(const ZipHandle&) = delete;

    zipFile Get() const { return file_; }
    bool Close() {
        const int status = zipClose(file_, nullptr);
        file_ = nullptr;
        return status == ZIP_OK;
    }

private:
    zipFile file_;
};

}  // namespace nb
