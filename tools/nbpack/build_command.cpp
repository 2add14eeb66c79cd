#include "build_command.h"

#include <filesystem>

#include "core/datafile/data_file_writer.h"
#include "core/datafile/project_entries.h"
#include "core/project/project_file.h"
#include "core/signing/signing_keys.h"
#include "build_signing_keys.h"
#include "file_bytes.h"
#include "project_check.h"

namespace nbpack {

namespace fs = std::filesystem;

int RunBuildCommand(const std::vector<std::string>& arguments, CommandIo io) {
    std::vector<std::string> args = arguments;
    BuildSigningOptions signing;
    if (!TakeBuildSigningOptions(args, signing, io)) return kExitUsage;
    std::string folder;
    std::string output;
    if (!ParseInputAndOutput(args, "build", folder, output, io)) return kExitUsage;
    nb::SigningKeys keys;
    if (!CollectSigningKeys(folder, signing, keys, io)) return kExitProblems;

    // A project that check finds broken never becomes a data file, and an
    // existing data file of that name is left as it is.
    const ProjectCheck check = CheckProjectFolder(folder);
    for (const std::string& error : check.errors) io.err << error << "\n";
    for (const std::string& warning : check.warnings) io.err << warning << "\n";
    if (!check.errors.empty()) {
        io.err << "nbpack build: " << check.errors.size() << " error(s), nothing written\n";
        return kExitProblems;
    }
    const ProjectFolderRead& read = check.read;
    const ResourceFolderList& resources = check.resources;

    nb::DataFileWriter writer;
    nb::DataFileResult added = writer.Add(nb::kProjectEntryName, nb::WriteProjectFile(read.project),
                                          nb::EEntryCompression::kDeflated);
    if (added) {
        added = writer.Add(nb::kProjectDataEntryName, nb::WriteProjectDTFile(read.project.dtValue),
                           nb::EEntryCompression::kStored);
    }
    // The keys travel as an entry of their own: engines that predate signing
    // extract it like any resource, and the project file keeps its layout.
    if (added && !keys.Empty()) {
        const std::string text = nb::WriteSigningKeys(keys);
        added = writer.Add(nb::kSigningKeysEntryName, std::vector<std::uint8_t>(text.begin(), text.end()),
                           nb::EEntryCompression::kStored);
    }
    for (const std::string& name : resources.fileNames) {
        if (!added) break;
        std::vector<std::uint8_t> bytes;
        const fs::path path = fs::path(folder) / kResourcesFolderName / name;
        if (!ReadFileBytes(path, bytes)) {
            io.err << path.string() << ": cannot read the file\n";
            return kExitProblems;
        }
        added = writer.Add(name, bytes, nb::EEntryCompression::kDeflated);
    }
    std::error_code ignored;  // a folder that cannot be made shows as a file that cannot be written
    if (fs::path(output).has_parent_path()) fs::create_directories(fs::path(output).parent_path(), ignored);
    const nb::DataFileResult finished = added ? writer.FinishToFile(output) : added;
    if (!finished) {
        io.err << output << ": " << nb::DescribeDataFileResult(finished) << "\n";
        return kExitProblems;
    }
    io.out << "Wrote " << output << " (" << resources.fileNames.size() + 2 + (keys.Empty() ? 0 : 1) << " entries)\n";
    if (!keys.Empty()) {
        io.out << "Server files must be signed for project \"" << keys.projectId << "\" by key";
        for (const nb::P256PublicKey& key : keys.keys) io.out << " " << nb::P256KeyId(key);
        io.out << "\n";
    }
    return kExitOk;
}

}  // namespace nbpack
