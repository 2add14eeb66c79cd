/*
 * Implements nbpack new. It parses the arguments, derives the project and server folder names, and
 * checks both the product name and that the two folders are missing or empty. It then builds a new
 * project and a server project in memory. The project's texts are made in the ANSI code page,
 * converted to UTF-8 for the readable files, and written into the two folders together with a
 * README.
 */
#include "new_command.h"

#include <filesystem>
#include <random>
#include <sstream>

#include "code_page.h"
#include "file_bytes.h"
#include "folder_writer.h"
#include "new_project.h"
#include "project_xml_writer.h"
#include "screen_gallery.h"
#include "readable_files.h"
#include "server_project.h"

namespace nbpack {

namespace {

namespace fs = std::filesystem;

// Accepts --screen-gallery, --name with its value, and one positional folder. A second positional
// argument, any other dash argument, or --name given last without a value fails with a message.
bool ParseNewArguments(const std::vector<std::string>& args, std::string& folder, std::string& name,
                       bool& nameGiven, bool& gallery, CommandIo io) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--screen-gallery") {
            gallery = true;
        } else if (args[i] == "--name" && i + 1 < args.size()) {
            name = args[++i];
            nameGiven = true;
        } else if (folder.empty() && !args[i].empty() && args[i][0] != '-') {
            folder = args[i];
        } else {
            io.err << "nbpack new: unexpected argument \"" << args[i] << "\" (see nbpack --help)\n";
            return false;
        }
    }
    if (folder.empty()) {
        io.err << "nbpack new: needs the folder of the new project (see nbpack --help)\n";
        return false;
    }
    return true;
}

// The name becomes part of the log file's name ("<name> Update Log.txt").
bool IsUsableProductName(const std::string& name) {
    // Rejects the characters Windows forbids in file names, and in the loop below, control
    // characters under 0x20.
    if (name.empty() || name.find_first_of("<>:\"/\\|?*") != std::string::npos) return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

// The command line is UTF-8 on Linux; a Windows program gets it in the
// system's ANSI code page already.
bool CommandLineTextToAnsi(const std::string& text, std::string& ansi, std::string& why) {
#ifdef _WIN32
    ansi = text;
    return true;
#else
    const AnsiConversion converted = Utf8ToAnsi(text, kDefaultCodePage, ansi);
    why = converted.message;
    return converted.ok;
#endif
}

// A key of 32 hexadecimal digits from the system's random source: no two
// projects share a server file key by starting from the same template.
std::string NewServerFileKey() {
    std::random_device random;
    std::ostringstream key;
    key << std::hex;
    // Each value is printed in hex, zero-padded to 8 digits (0x1a2b becomes 00001a2b); four of
    // them give the 32 digits.
    for (int i = 0; i < 4; ++i) {
        key.width(8);
        key.fill('0');
        key << random();
    }
    return key.str();
}

bool IsMissingOrEmpty(const fs::path& folder) {
    std::error_code error;
    // A path that exists as a plain file counts as neither missing nor empty, so it is refused
    // too.
    return !fs::exists(folder, error) || (fs::is_directory(folder, error) && fs::is_empty(folder, error));
}

std::string Quoted(const std::string& path) {
    // Only paths containing a space are put in double quotes.
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

std::string ReadmeText(const std::string& projectName, const std::string& serverName, const std::string& productName,
                       const std::string& key) {
    const std::string dist = projectName + "-dist";
    std::ostringstream text;
    // Lines end in CRLF whatever the platform.
    text << productName << " - a Novabridge update project\r\n"
         << "\r\n"
         << "project.xml holds the project (docs/PROJECT_FORMAT.md describes it), scripts/ its\r\n"
         << "scripts, resources/ the files the data file carries. The server file comes from\r\n"
         << "the server project in " << serverName << ".\r\n"
         << "\r\n"
         << "The next three commands, run in the folder that holds " << projectName << ":\r\n"
         << "\r\n"
         << "  nbpack build " << Quoted(projectName) << " -o " << Quoted(dist + "/novabridge.dat") << "\r\n"
         << "  nbpack server " << Quoted(serverName) << " --key " << key << " -o "
         << Quoted(dist + "/" + kNewProjectServerFolder + "/Update.nb1") << "\r\n"
         << "  " << Quoted(dist + "/novabridge.exe") << "   (copy novabridge.exe there first,\r\n"
         << "      from Novabridge's dist/ folder, beside nbpack)\r\n"
         << "\r\n"
         << "The engine reads the server file from the folder \"" << kNewProjectServerFolder
         << "\" beside it, runs the\r\n"
         << "Server Script and writes \"" << productName << " Update Log.txt\" beside itself.\r\n"
         << "To publish, add your web server to <UpdateServers> in project.xml (first in\r\n"
         << "the list) and put Update.nb1 there. The key above is this project's server\r\n"
         << "file key (<ServerFile key> in project.xml); keep it with the project.\r\n";
    return text.str();
}

}  // namespace

int RunNewCommand(const std::vector<std::string>& args, CommandIo io) {
    std::string folderArgument;
    std::string name;
    bool nameGiven = false;
    bool gallery = false;
    if (!ParseNewArguments(args, folderArgument, name, nameGiven, gallery, io)) return kExitUsage;

    fs::path folder = fs::path(folderArgument).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "MyProduct/" names MyProduct
    const std::string projectName = folder.filename().string();
    // The server project is a sibling folder: for work/Acme it is work/Acme-server.
    const fs::path serverFolder = folder.parent_path() / (projectName + "-server");
    if (!nameGiven) name = projectName;

    std::string ansiName;
    std::string why;
    // The name must pass the file-name check before conversion. On Linux, a name that the default
    // ANSI code page cannot represent fails with the converter's message.
    if (!IsUsableProductName(name) || !CommandLineTextToAnsi(name, ansiName, why)) {
        io.err << "nbpack new: the product name \"" << name << "\" cannot be used"
               << (why.empty() ? " (it becomes part of a file name)" : ": " + why) << "\n";
        return kExitUsage;
    }
    // Both targets are checked before anything is written, so a refusal leaves the disk unchanged.
    for (const fs::path& target : {folder, serverFolder}) {
        if (!IsMissingOrEmpty(target)) {
            io.err << "nbpack new: " << target.string() << " already exists and is not empty; nothing written\n";
            return kExitProblems;
        }
    }

    const std::string key = NewServerFileKey();
    // NewProject takes the ANSI name and the fresh key. The same key also appears in the README,
    // so the publisher can pass it to nbpack server.
    nb::ProjectData project = NewProject(ansiName, key);
    if (gallery) AddScreenGallery(project);
    std::vector<FolderFile> projectFiles = WriteProjectFolder(project);
    std::vector<FolderFile> serverFiles = WriteServerProject(NewServerProject());
    // The product name goes back to UTF-8 for the README. The README is already UTF-8, so it is
    // added only after the readable files are converted.
    const std::string readme =
        ReadmeText(projectName, serverFolder.filename().string(), AnsiToUtf8(ansiName, kDefaultCodePage), key);
    ConvertReadableFilesToUtf8(projectFiles, kDefaultCodePage);
    ConvertReadableFilesToUtf8(serverFiles, kDefaultCodePage);
    projectFiles.push_back({"README.txt", {readme.begin(), readme.end()}});
    // The project folder is written before the server folder, so a failure in the second leaves
    // the first written.
    if (!WriteFolderFiles(folder, projectFiles, io) || !WriteFolderFiles(serverFolder, serverFiles, io)) {
        return kExitProblems;
    }
    io.out << "Wrote " << folder.string() << " and " << serverFolder.string() << "; " << (folder / "README.txt").string()
           << " says what comes next\n";
    return kExitOk;
}

}  // namespace nbpack
