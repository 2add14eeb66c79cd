#pragma once
// minizip reads the directory's fields byte by byte and takes a read that
// hits the end of the file for a zero unless the file functions report an
// error; a truncated end record would then list as an empty archive. This
// wrapper around any file function table reports every short read as an
// error, so truncated archives fail instead.
#include "core/datafile/minizip_api.h"

namespace nb {

class ShortReadGuard {
public:
    explicit ShortReadGuard(const zlib_filefunc64_def& inner) : inner_(inner) {}
    ShortReadGuard(const ShortReadGuard&) = delete;
    ShortReadGuard& operator=(const ShortReadGuard&) = delete;

    // Functions bound to this object; it must outlive the zip handle using them.
    zlib_filefunc64_def FileFunctions();

    const zlib_filefunc64_def& Inner() const { return inner_; }
    void NoteShortRead() { shortRead_ = true; }
    bool HadShortRead() const { return shortRead_; }

private:
    zlib_filefunc64_def inner_;
    bool shortRead_ = false;
};

}  // namespace nb
