#pragma once
// Writing an extracted entry as a file in a folder. Paths are narrow strings
// in the system code page, opened with the C library so that the Windows
// build keeps them in the ANSI code page (no conversion through UTF-8).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/datafile/data_file_result.h"

namespace nb {

// folder + separator + name, with the folder's trailing separators removed
// first. The separator is the host's: "\" on Windows, "/" elsewhere.
std::string JoinFolderAndName(const std::string& folder, const std::string& name);

// A file created (or truncated) for writing. Close() reports whether every
// byte reached the file; an object destroyed before Close() removes the
// partial file.
class EntryOutputFile {
public:
    EntryOutputFile() = default;
    ~EntryOutputFile();
    EntryOutputFile(const EntryOutputFile&) = delete;
    EntryOutputFile& operator=(const EntryOutputFile&) = delete;

    DataFileResult Create(const std::string& path);
    DataFileResult Write(const std::uint8_t* data, std::size_t size);
    DataFileResult Close();

private:
    void Abandon();

    std::FILE* file_ = nullptr;
    std::string path_;
};

}  // namespace nb
