/*
 * Writes a list of FolderFile entries under one folder, creating any subfolders that each file's
 * relative path needs.
 */
#include "folder_writer.h"

#include <system_error>

#include "file_bytes.h"

namespace nbpack {

namespace fs = std::filesystem;

namespace {

bool WriteFolderFile(const fs::path& folder, const FolderFile& file, CommandIo io) {
    // The relative paths use forward slashes; make_preferred turns them into the platform's
    // separators before the join.
    const fs::path path = folder / fs::path(file.relativePath).make_preferred();
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error || !WriteFileBytes(path, file.bytes)) {
        io.err << path.string() << ": cannot write the file\n";
        return false;
    }
    return true;
}

}  // namespace

bool WriteFolderFiles(const fs::path& folder, const std::vector<FolderFile>& files, CommandIo io) {
    for (const FolderFile& file : files) {
        // Files written before a failure stay on disk.
        if (!WriteFolderFile(folder, file, io)) return false;
    }
    return true;
}

}  // namespace nbpack
