/*
 * Lists the files of a project's resources/ folder as future data-file entry names. It refuses
 * subfolders, names the entry-name check rejects and the reserved project entry names, with one
 * "path: why" error each. IsProjectEntryName builds a small listing of the reserved names and
 * reuses the data-file lookup, so reserved names match the same way real entries are found.
 */
#include "resource_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/datafile/data_file_entry.h"
#include "core/datafile/project_entries.h"
#include "core/datafile/safe_entry_name.h"
#include "core/signing/signing_keys.h"
#include "project_folder.h"

namespace nbpack {

namespace fs = std::filesystem;

bool IsProjectEntryName(const std::string& name) {
    const nb::DataFileListing projectEntries{nb::DataFileEntry{nb::kProjectEntryName},
                                             nb::DataFileEntry{nb::kProjectDataEntryName},
                                             nb::DataFileEntry{nb::kSigningKeysEntryName}};
    return nb::FindDataFileEntry(projectEntries, name) != nullptr;
}

ResourceFolderList ListResourceFolder(const std::string& projectFolder) {
    ResourceFolderList list;
    const fs::path folder = fs::path(projectFolder) / kResourcesFolderName;
    std::error_code error;
    // A missing folder, or one whose status cannot be read, yields an empty list with no error.
    if (!fs::is_directory(folder, error)) return list;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::string shown = entry.path().string();
        if (entry.is_directory()) {
            list.errors.push_back(shown + ": subfolders are not allowed in resources/ (data-file entries are plain file names)");
        } else if (const std::string why = nb::WhyEntryNameIsUnsafe(name); !why.empty()) {
            list.errors.push_back(shown + ": not usable as an entry name: " + why);
        } else if (IsProjectEntryName(name)) {
            list.errors.push_back(shown + ": this name is reserved for the project entries");
        } else {
            list.fileNames.push_back(name);
        }
    }
    // The loop's increments do not take the error code, so only a failure to open the folder for
    // listing reaches this check; the loop then ran zero times.
    if (error) list.errors.push_back(folder.string() + ": cannot list the folder: " + error.message());
    std::sort(list.fileNames.begin(), list.fileNames.end());
    return list;
}

}  // namespace nbpack
