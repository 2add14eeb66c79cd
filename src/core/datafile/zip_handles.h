#pragma once
// Owners of minizip's handles, so that every path out of a function closes
// what it opened.
#include <memory>

#include "core/datafile/minizip_api.h"

namespace nb {

struct CUnzipCloser {
    void operator()(void* handle) const { unzClose(handle); }
};
using CUnzipHandle = std::unique_ptr<void, CUnzipCloser>;

// Closes the entry opened with unzOpenCurrentFile* while in scope.
class CUnzipCurrentEntry {
public:
    explicit CUnzipCurrentEntry(unzFile file) : file_(file) {}
    ~CUnzipCurrentEntry() { unzCloseCurrentFile(file_); }
    CUnzipCurrentEntry(const CUnzipCurrentEntry&) = delete;
    CUnzipCurrentEntry& operator=(const CUnzipCurrentEntry&) = delete;

private:
    unzFile file_;
};

// A zip being written. Close() writes the central directory and reports
// whether that worked; an owner destroyed without Close() still closes the
// handle (the output is then incomplete and the caller discards it).
class CZipHandle {
public:
    explicit CZipHandle(zipFile file) : file_(file) {}
    ~CZipHandle() {
        if (file_) zipClose(file_, nullptr);
    }
    CZipHandle(const CZipHandle&) = delete;
    CZipHandle& operator=(const CZipHandle&) = delete;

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
