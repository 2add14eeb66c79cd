/*
 * Turns a data file back into a project folder. The project entry and its data entry are read
 * first and made into the folder's files, which are converted to UTF-8. Each remaining entry then
 * becomes either the key file or a file under resources/. All files are gathered in memory and
 * written only after every entry has been read, so a failure before that writes nothing.
 */
#include "dump_command.h"

#include "core/datafile/data_file_reader.h"
#include "core/datafile/project_entries.h"
#include "core/datafile/safe_entry_name.h"
#include "core/project/project_file.h"
#include "core/signing/signing_keys.h"
#include "build_signing_keys.h"
#include "code_page.h"
#include "folder_writer.h"
#include "project_registry.h"
#include "project_xml_writer.h"
#include "readable_files.h"
#include "resource_folder.h"

namespace nbpack {

int RunDumpCommand(const std::vector<std::string>& args, CommandIo io) {
    std::string dataFile;
    std::string folder;
    if (!ParseInputAndOutput(args, "dump", dataFile, folder, io)) return kExitUsage;

    nb::DataFileReader reader;
    nb::DataFileResult result = reader.OpenFile(dataFile);
    std::vector<std::uint8_t> projectBytes;
    std::vector<std::uint8_t> dtBytes;
    // Each step runs only if the one before it succeeded, so the single message below reports the
    // first failure.
    if (result) result = reader.ExtractToMemory(nb::kProjectEntryName, projectBytes);
    if (result) result = reader.ExtractToMemory(nb::kProjectDataEntryName, dtBytes);
    if (!result) {
        io.err << dataFile << ": " << nb::DescribeDataFileResult(result) << "\n";
        return kExitProblems;
    }
    nb::ProjectFileReadResult project = nb::ReadProjectFile(projectBytes, ProjectClassRegistry());
    if (!project) {
        io.err << dataFile << ": " << nb::kProjectEntryName << ": " << project.message << " (at byte "
               << project.offset << ")\n";
        return kExitProblems;
    }
    const nb::ProjectDTReadResult dt = nb::ReadProjectDTFile(dtBytes);
    if (!dt) {
        io.err << dataFile << ": " << nb::kProjectDataEntryName << ": " << dt.message << "\n";
        return kExitProblems;
    }
    // The data value is stored in an entry of its own, and it is put back into the project before
    // the folder files are made from it.
    project.project.dtValue = dt.value;

    // A data file does not say its code page; projects are made in 1252.
    std::vector<FolderFile> files = WriteProjectFolder(project.project);
    // This runs before any resource is added, so resource bytes are never converted.
    ConvertReadableFilesToUtf8(files, kDefaultCodePage);
    for (const nb::DataFileEntry& entry : reader.List()) {
        const std::string& name = entry.name;
        // The keys entry is written back as public-keys.pem with its bytes unchanged. It is parsed
        // first so that a bad entry stops the dump, and build reads that file back into this
        // entry.
        if (nb::FindDataFileEntry(nb::DataFileListing{nb::DataFileEntry{nb::kSigningKeysEntryName}}, name)) {
            // The project setting that build turns back into this entry.
            FolderFile keysFile{kPublicKeysFileName, {}};
            nb::SigningKeys keys;
            std::string why;
            if (result = reader.ExtractToMemory(name, keysFile.bytes); !result) {
                io.err << dataFile << ": " << nb::DescribeDataFileResult(result) << "\n";
                return kExitProblems;
            }
            if (!nb::ParseSigningKeys(std::string(keysFile.bytes.begin(), keysFile.bytes.end()), keys, why)) {
                io.err << dataFile << ": " << name << ": " << why << "\n";
                return kExitProblems;
            }
            io.out << "Signing keys: project \"" << keys.projectId << "\", key";
            for (const nb::P256PublicKey& key : keys.keys) io.out << " " << nb::P256KeyId(key);
            io.out << "\n";
            files.push_back(std::move(keysFile));
            continue;
        }
        if (IsProjectEntryName(name)) continue;
        // A name that fails this check stops the dump before anything is written.
        if (const std::string why = nb::WhyEntryNameIsUnsafe(name); !why.empty()) {
            io.err << dataFile << ": entry \"" << name << "\" cannot become a file: " << why << "\n";
            return kExitProblems;
        }
        FolderFile file{std::string("resources/") + name, {}};
        if (result = reader.ExtractToMemory(name, file.bytes); !result) {
            io.err << dataFile << ": " << nb::DescribeDataFileResult(result) << "\n";
            return kExitProblems;
        }
        files.push_back(std::move(file));
    }
    if (!WriteFolderFiles(folder, files, io)) return kExitProblems;
    // The count covers the project's files, the key file if there is one, and the resources.
    io.out << "Wrote " << folder << " (" << files.size() << " files)\n";
    return kExitOk;
}

}  // namespace nbpack
