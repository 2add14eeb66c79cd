#include "core/datafile/memory_zip_io.h"

#include <cstring>
#include <new>

namespace nb {

namespace {

// What minizip holds as its open "file": the buffer and this open's position.
struct OpenMemoryFile {
    MemoryZipFile* file;
    std::uint64_t position;
};

OpenMemoryFile& Open(voidpf stream) { return *static_cast<OpenMemoryFile*>(stream); }

// minizip calls open with a name we ignore: the opaque pointer is the file.
voidpf ZCALLBACK OpenMemory(voidpf opaque, const void* /*name*/, int /*mode*/) {
    return new (std::nothrow) OpenMemoryFile{static_cast<MemoryZipFile*>(opaque), 0};
}

uLong ZCALLBACK ReadMemory(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
    return static_cast<uLong>(Open(stream).file->Read(Open(stream).position, buffer, size));
}

uLong ZCALLBACK WriteMemory(voidpf /*opaque*/, voidpf stream, const void* buffer, uLong size) {
    return static_cast<uLong>(Open(stream).file->Write(Open(stream).position, buffer, size));
}

ZPOS64_T ZCALLBACK TellMemory(voidpf /*opaque*/, voidpf stream) { return Open(stream).position; }

long ZCALLBACK SeekMemory(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    return Open(stream).file->Seek(Open(stream).position, offset, origin) ? 0 : -1;
}

int ZCALLBACK CloseMemory(voidpf /*opaque*/, voidpf stream) {
    delete static_cast<OpenMemoryFile*>(stream);
    return 0;
}

int ZCALLBACK ErrorMemory(voidpf /*opaque*/, voidpf /*stream*/) { return 0; }

}  // namespace

zlib_filefunc64_def MemoryZipFile::FileFunctions() {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenMemory;
    functions.zread_file = ReadMemory;
    functions.zwrite_file = WriteMemory;
    functions.ztell64_file = TellMemory;
    functions.zseek64_file = SeekMemory;
    functions.zclose_file = CloseMemory;
    functions.zerror_file = ErrorMemory;
    functions.opaque = this;
    return functions;
}

std::uint64_t MemoryZipFile::Read(std::uint64_t& position, void* buffer, std::uint64_t size) const {
    if (position >= bytes_.size()) return 0;
    const std::uint64_t available = bytes_.size() - position;
    const std::uint64_t count = size < available ? size : available;
    std::memcpy(buffer, bytes_.data() + position, static_cast<std::size_t>(count));
    position += count;
    return count;
}

std::uint64_t MemoryZipFile::Write(std::uint64_t& position, const void* buffer, std::uint64_t size) {
    const std::uint64_t end = position + size;
    if (end < position || end > bytes_.max_size()) return 0;
    try {
        if (end > bytes_.size()) bytes_.resize(static_cast<std::size_t>(end));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (size > 0) std::memcpy(bytes_.data() + position, buffer, static_cast<std::size_t>(size));
    position = end;
    return size;
}

// Positions past the end are refused: neither the reader nor the writer of
// minizip needs them, and a damaged archive must not make us grow the buffer.
bool MemoryZipFile::Seek(std::uint64_t& position, std::uint64_t offset, int origin) const {
    std::uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = position; break;
        case ZLIB_FILEFUNC_SEEK_END: base = bytes_.size(); break;
        default: return false;
    }
    const std::uint64_t target = base + offset;
    if (target < base || target > bytes_.size()) return false;
    position = target;
    return true;
}

}  // namespace nb
