/*
 * Runs the two server-file commands. server reads a server project folder, compiles its scripts
 * and screen event scripts, and can fill the data-file inventory and the engine version. It then
 * checks the signing options, encodes the XML with the key, writes the file and signs it if asked.
 * dump-server decodes a server file with the key and writes it back out as a project folder in
 * UTF-8. Both parse their arguments through ParseServerArguments, which fills a map of known value
 * options.
 */
#include "server_command.h"

#include <filesystem>
#include <map>

#include "core/datafile/crc_inventory.h"
#include "core/pe/pe_version_resource.h"
#include "core/serverfile/server_file_container.h"
#include "core/serverfile/server_file_errors.h"
#include "core/serverfile/server_file_load.h"
#include "core/serverfile/server_file_xml.h"
#include "code_page.h"
#include "file_bytes.h"
#include "folder_writer.h"
#include "lua_syntax.h"
#include "readable_files.h"
#include "screen_checks.h"
#include "server_project.h"
#include "server_signing.h"

namespace nbpack {

namespace fs = std::filesystem;

namespace {

// "<input> -o <output>" plus the named options in `options` (each takes a
// value); false with a message when anything else is given.
bool ParseServerArguments(const std::vector<std::string>& args, const char* command,
                          std::map<std::string, std::string>& options, std::string& input, std::string& output,
                          CommandIo io) {
    // Options are recognised anywhere in the list; everything else is kept in order for
    // ParseInputAndOutput.
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto option = options.find(args[i]);
        // An option given twice keeps its last value; an option given as the last argument has no
        // value and is a usage error.
        if (option != options.end() && i + 1 < args.size()) {
            option->second = args[++i];
        } else if (option != options.end()) {
            io.err << "nbpack " << command << ": " << args[i] << " needs a value (see nbpack --help)\n";
            return false;
        } else {
            rest.push_back(args[i]);
        }
    }
    if (!ParseInputAndOutput(rest, command, input, output, io)) return false;
    // --key is the only required option; the others keep their empty defaults when absent.
    if (options["--key"].empty()) {
        io.err << "nbpack " << command << ": needs --key with the project's server file key\n";
        return false;
    }
    return true;
}

// Copies the engine's file version and private-build string from its version resource into the
// record, replacing the values server.xml gave.
bool FillFromEngine(const std::string& enginePath, nb::ServerFileData& record, CommandIo io) {
    std::vector<std::uint8_t> bytes;
    nb::PeVersionInfo info;
    if (!ReadFileBytes(enginePath, bytes)) {
        io.err << enginePath << ": cannot read the file\n";
        return false;
    }
    if (!nb::ReadPeVersionInfo(bytes, info)) {
        io.err << enginePath << ": no version resource\n";
        return false;
    }
    record.currentExeVersion = info.fileVersion;
    record.buildSignature = info.privateBuild;
    return true;
}

}  // namespace

// The steps run in order and the first failure returns. All checks come before any write, and the
// signature comes only after the server file is written, since it signs those bytes.
int RunServerCommand(const std::vector<std::string>& arguments, CommandIo io) {
    std::map<std::string, std::string> options = {{"--key", ""},  {"--dat", ""},    {"--engine", ""},    {"--sign", ""},
                                                  {"--project-id", ""}, {"--serial", ""}, {"--valid-days", ""}};
    std::vector<std::string> args = arguments;
    ServerSigningOptions signing;
    // Payload options are taken out of the arguments first, so ParseServerArguments sees only the
    // rest.
    if (!TakePayloadOptions(args, signing.payloadPaths, io)) return kExitUsage;
    std::string folder;
    std::string output;
    if (!ParseServerArguments(args, "server", options, folder, output, io)) return kExitUsage;
    signing.privateKeyPath = options["--sign"];
    signing.projectId = options["--project-id"];
    signing.serial = options["--serial"];
    signing.validDays = options["--valid-days"];
    signing.dataFilePath = options["--dat"];
    signing.enginePath = options["--engine"];

    // A Server Script or screen event that does not compile would fail in every session.
    ServerProjectRead read = ReadServerProject(folder);
    // Syntax errors join the read errors, so they are printed together with them.
    for (const ScriptFile& script : read.scripts) {
        if (std::string error = LuaSyntaxError(script.path, script.text); !error.empty()) read.errors.push_back(error);
    }
    CheckScreenEventScripts((fs::path(folder) / kServerXmlName).string(), read.screenFindings.eventScripts,
                            read.errors);
    for (const std::string& error : read.errors) io.err << error << "\n";
    // Nothing is written unless read.Ok(); every error was printed first, so the user sees all of
    // them in one run.
    if (!read.Ok()) {
        io.err << "nbpack server: nothing written\n";
        return kExitProblems;
    }
    nb::ServerFileData& record = read.record;
    // --dat fills record.datFileInventory from the named data file.
    if (const std::string& dat = options["--dat"]; !dat.empty() && !nb::BuildCrcInventory(dat, record.datFileInventory)) {
        io.err << dat << ": cannot list the data file\n";
        return kExitProblems;
    }
    if (const std::string& engine = options["--engine"]; !engine.empty() && !FillFromEngine(engine, record, io))
        return kExitProblems;

    // Signing options are checked before encoding, so a bad key file or option stops the command
    // before anything is written.
    if (!CheckServerSigning(signing, io)) return kExitProblems;

    std::vector<std::uint8_t> bytes;
    if (!nb::EncodeServerFileBytes(nb::WriteServerFileXml(record), options["--key"], bytes)) {
        io.err << output << ": the server file cannot be encoded\n";
        return kExitProblems;
    }
    std::error_code ignored;  // a folder that cannot be made shows as a file that cannot be written
    if (fs::path(output).has_parent_path()) fs::create_directories(fs::path(output).parent_path(), ignored);
    if (!WriteFileBytes(output, bytes)) {
        io.err << output << ": cannot write the file\n";
        return kExitProblems;
    }
    io.out << "Wrote " << output << " (" << record.serverScripts.size() << " scripts, " << record.screenLists.size()
           << " screen lists, " << record.datFileInventory.items.size() << " data-file entries)\n";
    // The server file stays written even when signing then fails; the command still returns
    // kExitProblems.
    if (!signing.privateKeyPath.empty() && !WriteServerSignature(output, bytes, signing, io)) return kExitProblems;
    return kExitOk;
}

// Reads a server file and writes its record as a server project folder; the key must match the one
// it was encoded with.
int RunDumpServerCommand(const std::vector<std::string>& args, CommandIo io) {
    std::map<std::string, std::string> options = {{"--key", ""}};
    std::string serverFile;
    std::string folder;
    if (!ParseServerArguments(args, "dump-server", options, serverFile, folder, io)) return kExitUsage;

    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(serverFile, bytes)) {
        io.err << serverFile << ": cannot read the file\n";
        return kExitProblems;
    }
    nb::ServerFileData record;
    const std::int32_t code = nb::LoadServerFileBytes(bytes, options["--key"], record);
    // A file too short for the sizes it declares gets its own message; any other failure code is
    // reported as a wrong key or a foreign file.
    if (code == nb::kServerFileSize) {
        io.err << serverFile << ": too short for its sizes; not a server file\n";
        return kExitProblems;
    }
    if (code != nb::kServerFileOk) {
        io.err << serverFile << ": cannot be read (wrong key, or not a server file)\n";
        return kExitProblems;
    }
    // Loading succeeded but set no record. This is only a warning, and the folder is still written
    // from record as it stands.
    if (!record.loaded) io.err << serverFile << ": warning: the server file holds no ServerFileData\n";
    std::vector<FolderFile> files = WriteServerProject(record);
    // The record's texts are in the default code page; the dumped .xml and .lua files are turned
    // into UTF-8.
    ConvertReadableFilesToUtf8(files, kDefaultCodePage);
    if (!WriteFolderFiles(folder, files, io)) return kExitProblems;
    io.out << "Wrote " << folder << " (" << files.size() << " files)\n";
    PrintServerSignature(serverFile, io);
    return kExitOk;
}

}  // namespace nbpack
