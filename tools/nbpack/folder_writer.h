#pragma once
// Writing a folder made from a data file or a server file: each file under
// the folder, with the folders it needs.
#include <filesystem>
#include <vector>

#include "command_io.h"
#include "project_folder.h"

namespace nbpack {

// Stops at the first file that cannot be written, with a message on err.
bool WriteFolderFiles(const std::filesystem::path& folder, const std::vector<FolderFile>& files, CommandIo io);

}  // namespace nbpack
