/*
 * Writes extracted entries to disk with C stdio. JoinFolderAndName builds the target path.
 * EntryOutputFile owns at most one open file: Create opens it, Write appends, and Close flushes it
 * and reports the result. A file still open at Abandon, the next Create or destruction is deleted.
 */
#include "core/datafile/entry_file_output.h"

namespace nb {

namespace {
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif
}  // namespace

std::string JoinFolderAndName(const std::string& folder, const std::string& name) {
    std::string path = folder;
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    path += kSeparator;
    return path + name;
}

EntryOutputFile::~EntryOutputFile() { Abandon(); }

void EntryOutputFile::Abandon() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    // Only a file left unclosed gets here, so only partial output is deleted.
    std::remove(path_.c_str());
}

DataFileResult EntryOutputFile::Create(const std::string& path) {
    // Calling Create again before Close deletes the earlier, unfinished file.
    Abandon();
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return DataFileResult::Fail(EDataFileError::kWriteFailed, "cannot create " + path);
    return DataFileResult::Ok();
}

DataFileResult EntryOutputFile::Write(const std::uint8_t* data, std::size_t size) {
    if (!file_ || std::fwrite(data, 1, size, file_) != size)
        return DataFileResult::Fail(EDataFileError::kWriteFailed, "cannot write " + path_);
    return DataFileResult::Ok();
}

DataFileResult EntryOutputFile::Close() {
    if (!file_) return DataFileResult::Fail(EDataFileError::kWriteFailed, "not open: " + path_);
    // A failed fclose means buffered bytes may not have reached the disk, so the file is removed.
    const bool flushed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed) {
        std::remove(path_.c_str());
        return DataFileResult::Fail(EDataFileError::kWriteFailed, "cannot finish " + path_);
    }
    return DataFileResult::Ok();
}

}  // namespace nb
