#include "build_command.h"

#include <filesystem>

#include "core/datafile/data_file_writer.h"
#include "core/datafile/project_entries.h"
#include "core/project/project_file.h"
#include "file_bytes.h"
#include "project_xml_reader.h"
#include "resource_folder.h"

namespace nbpack {

namespace fs = std::filesystem;

int RunBuildCommand(const std::vector<std::string>& args, CCommandIo io) {
    std::string folder;
    std::string output;
    if (!ParseInputAndOutput(args, "build", folder, output, io)) return kExitUsage;

    const CProjectFolderRead read = ReadProjectFolder(folder);
    const CResourceFolderList resources = ListResourceFolder(folder);
    for (const std::string& error : read.errors) io.err << error << "\n";
    for (const std::string& error : resources.errors) io.err << error << "\n";
    if (!read.Ok() || !resources.errors.empty()) {
        io.err << "nbpack build: nothing written\n";
        return kExitProblems;
    }

    nb::CDataFileWriter writer;
    nb::CDataFileResult added = writer.Add(nb::kProjectEntryName, nb::WriteProjectFile(read.project),
                                           nb::EEntryCompression::kDeflated);
    if (added) {
        added = writer.Add(nb::kProjectDataEntryName, nb::WriteProjectDTFile(read.project.dtValue),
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
    const nb::CDataFileResult finished = added ? writer.FinishToFile(output) : added;
    if (!finished) {
        io.err << output << ": " << nb::DescribeDataFileResult(finished) << "\n";
        return kExitProblems;
    }
    io.out << "Wrote " << output << " (" << resources.fileNames.size() + 2 << " entries)\n";
    return kExitOk;
}

}  // namespace nbpack
