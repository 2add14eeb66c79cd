#include "check_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine_message_keys.h"
#include "lua_syntax.h"
#include "project_xml_reader.h"
#include "resource_folder.h"

namespace nbpack {
namespace {

namespace fs = std::filesystem;

bool SameAsciiCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void CheckLanguages(const nb::CProjectData& project, const std::string& xmlPath, CCommandIo io, int& warnings) {
    const std::vector<std::string>& keys = EngineMessageKeys();
    for (const nb::CWIZLanguageFile& table : project.languages) {
        std::vector<std::string> missing;
        for (const std::string& key : keys) {
            if (!table.FindMessage(key)) missing.push_back(key);
        }
        if (missing.empty()) continue;
        ++warnings;
        io.err << xmlPath << ": warning: language \"" << table.language.name << "\" lacks " << missing.size()
               << " of the " << keys.size() << " messages the engine uses (the key is shown instead):";
        const std::size_t shown = std::min<std::size_t>(missing.size(), 5);
        for (std::size_t i = 0; i < shown; ++i) io.err << " " << missing[i];
        io.err << (missing.size() > shown ? " ...\n" : "\n");
    }
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args, CCommandIo io) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        io.err << "nbpack check: needs exactly one project folder (see nbpack --help)\n";
        return kExitUsage;
    }
    const std::string& folder = args[0];
    const std::string xmlPath = (fs::path(folder) / kProjectXmlName).string();

    const CProjectFolderRead read = ReadProjectFolder(folder);
    const CResourceFolderList resources = ListResourceFolder(folder);
    std::vector<std::string> errors = read.errors;
    errors.insert(errors.end(), resources.errors.begin(), resources.errors.end());
    for (const CScriptFile& script : read.scripts) {
        if (std::string error = LuaSyntaxError(script.path, script.text); !error.empty()) errors.push_back(error);
    }
    for (const CResourceReference& reference : read.resourceReferences) {
        const bool present = std::any_of(resources.fileNames.begin(), resources.fileNames.end(),
                                         [&](const std::string& name) { return SameAsciiCase(name, reference.fileName); });
        if (!present) {
            errors.push_back(xmlPath + ":" + std::to_string(reference.line) + ": " + reference.what + ": \"" +
                             reference.fileName + "\" is not in " + kResourcesFolderName + "/");
        }
    }
    for (const std::string& error : errors) io.err << error << "\n";
    int warnings = 0;
    if (read.Ok()) CheckLanguages(read.project, xmlPath, io, warnings);

    io.out << folder << ": " << errors.size() << " error(s), " << warnings << " warning(s)\n";
    return errors.empty() ? kExitOk : kExitProblems;
}

}  // namespace nbpack
