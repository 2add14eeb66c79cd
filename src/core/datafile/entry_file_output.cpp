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

CEntryOutputFile::~CEntryOutputFile() { Abandon(); }

void CEntryOutputFile::Abandon() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(path_.c_str());
}

CDataFileResult CEntryOutputFile::Create(const std::string& path) {
    Abandon();
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return CDataFileResult::Fail(EDataFileError::kWriteFailed, "cannot create " + path);
    return CDataFileResult::Ok();
}

CDataFileResult CEntryOutputFile::Write(const std::uint8_t* data, std::size_t size) {
    if (!file_ || std::fwrite(data, 1, size, file_) != size)
        return CDataFileResult::Fail(EDataFileError::kWriteFailed, "cannot write " + path_);
    return CDataFileResult::Ok();
}

CDataFileResult CEntryOutputFile::Close() {
    if (!file_) return CDataFileResult::Fail(EDataFileError::kWriteFailed, "not open: " + path_);
    const bool flushed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed) {
        std::remove(path_.c_str());
        return CDataFileResult::Fail(EDataFileError::kWriteFailed, "cannot finish " + path_);
    }
    return CDataFileResult::Ok();
}

}  // namespace nb
