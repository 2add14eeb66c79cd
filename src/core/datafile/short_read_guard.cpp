/*
 * Builds a minizip file function table whose entries forward each call to the wrapped table,
 * passing that table's own opaque pointer. The read entry compares the bytes delivered with those
 * asked for and marks the guard on any shortfall. The error entry then reports failure for as long
 * as the guard exists, since the mark is never cleared.
 */
#include "core/datafile/short_read_guard.h"

namespace nb {

namespace {

// The opaque pointer is the guard itself, as FileFunctions sets it.
ShortReadGuard& Guard(voidpf opaque) { return *static_cast<ShortReadGuard*>(opaque); }

voidpf ZCALLBACK GuardedOpen(voidpf opaque, const void* name, int mode) {
    const zlib_filefunc64_def& inner = Guard(opaque).Inner();
    return inner.zopen64_file(inner.opaque, name, mode);
}

uLong ZCALLBACK GuardedRead(voidpf opaque, voidpf stream, void* buffer, uLong size) {
    const zlib_filefunc64_def& inner = Guard(opaque).Inner();
    const uLong count = inner.zread_file(inner.opaque, stream, buffer, size);
    // A read cut short at the end of the file counts too, so a directory field lost to truncation
    // is noticed.
    if (count != size) Guard(opaque).NoteShortRead();
    return count;
}

uLong ZCALLBACK GuardedWrite(voidpf opaque, voidpf stream, const void* buffer, uLong size) {
    const zlib_filefunc64_def& inner = Guard(opaque).Inner();
    return inner.zwrite_file(inner.opaque, stream, buffer, size);
}

ZPOS64_T ZCALLBACK GuardedTell(voidpf opaque, voidpf stream) {
    const zlib_filefunc64_def& inner = Guard(opaque).Inner();
    return inner.ztell64_file(inner.opaque, stream);
}

long ZCALLBACK GuardedSeek(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin) {
    const zlib_filefunc64_def& inner = Guard(opaque).Inner();
    return inner.zseek64_file(inner.opaque, stream, offset, origin);
}

int ZCALLBACK GuardedClose(voidpf opaque, voidpf stream) {
    const zlib_filefunc64_def& inner = Guard(opaque).Inner();
    return inner.zclose_file(inner.opaque, stream);
}

int ZCALLBACK GuardedError(voidpf opaque, voidpf stream) {
    const zlib_filefunc64_def& inner = Guard(opaque).Inner();
    // Checked before the inner table's error, which may report none for a short read.
    if (Guard(opaque).HadShortRead()) return 1;
    return inner.zerror_file(inner.opaque, stream);
}

}  // namespace

zlib_filefunc64_def ShortReadGuard::FileFunctions() {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = GuardedOpen;
    functions.zread_file = GuardedRead;
    functions.zwrite_file = GuardedWrite;
    functions.ztell64_file = GuardedTell;
    functions.zseek64_file = GuardedSeek;
    functions.zclose_file = GuardedClose;
    functions.zerror_file = GuardedError;
    functions.opaque = this;
    return functions;
}

}  // namespace nb
