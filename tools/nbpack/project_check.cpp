/*
 * Runs the checks of a project folder and gathers their results into one ProjectCheck.
 * CheckProjectFolder reads project.xml through ReadProjectFolder and lists resources/ through
 * ListResourceFolder. It copies both error lists, then adds Lua syntax errors of the script files,
 * screen event-script and image errors, and references to files that resources/ lacks. Language
 * coverage is checked only when reading project.xml gave no errors. That check yields warnings,
 * never errors.
 */
#include "project_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine_message_keys.h"
#include "lua_syntax.h"
#include "screen_checks.h"

namespace nbpack {
namespace {

namespace fs = std::filesystem;

// Compares byte by byte after tolower, so "Logo.PNG" equals "logo.png". Strings of different
// lengths are unequal before any byte is compared. The cast to unsigned char keeps bytes above 127
// valid input for tolower.
bool SameAsciiCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Gives at most one warning per table. For example, 7 missing keys name the first five and end
// with " ..."; exactly 5 missing keys name all five with no ellipsis.
void CheckLanguages(const nb::ProjectData& project, const std::string& xmlPath, std::vector<std::string>& warnings) {
    const std::vector<std::string>& keys = EngineMessageKeys();
    for (const nb::CWIZLanguageFile& table : project.languages) {
        std::vector<std::string> missing;
        for (const std::string& key : keys) {
            if (!table.FindMessage(key)) missing.push_back(key);
        }
        if (missing.empty()) continue;
        std::string warning = xmlPath + ": warning: language \"" + table.language.name + "\" lacks " +
                              std::to_string(missing.size()) + " of the " + std::to_string(keys.size()) +
                              " messages the engine uses (the key is shown instead):";
        const std::size_t shown = std::min<std::size_t>(missing.size(), 5);
        for (std::size_t i = 0; i < shown; ++i) warning += " " + missing[i];
        if (missing.size() > shown) warning += " ...";
        warnings.push_back(warning);
    }
}

}  // namespace

ProjectCheck CheckProjectFolder(const std::string& folder) {
    const std::string xmlPath = (fs::path(folder) / kProjectXmlName).string();
    // The members are initialised in declaration order, so read and resources are filled before
    // the error list is built from them.
    ProjectCheck check{ReadProjectFolder(folder), ListResourceFolder(folder), {}, {}};
    std::vector<std::string>& errors = check.errors;
    // The errors keep this order: reader errors, resource-folder errors, then script syntax,
    // screen, and resource-reference errors.
    errors = check.read.errors;
    errors.insert(errors.end(), check.resources.errors.begin(), check.resources.errors.end());
    for (const ScriptFile& script : check.read.scripts) {
        // Each script file the reader kept is parsed, both named and include scripts. An empty
        // string means the syntax is fine.
        if (std::string error = LuaSyntaxError(script.path, script.text); !error.empty()) errors.push_back(error);
    }
    CheckScreenEventScripts(xmlPath, check.read.screenFindings.eventScripts, errors);
    CheckScreenImages(xmlPath, check.read.screenFindings.imageNames, check.read.project.images,
                      check.resources.fileNames, errors);
    const std::vector<std::string>& present = check.resources.fileNames;
    // A reference is found when any listed file matches it ignoring ASCII case; otherwise the
    // error carries the project.xml line that named it.
    for (const ResourceReference& reference : check.read.resourceReferences) {
        const bool found = std::any_of(present.begin(), present.end(), [&](const std::string& name) {
            return SameAsciiCase(name, reference.fileName);
        });
        if (!found) {
            errors.push_back(xmlPath + ":" + std::to_string(reference.line) + ": " + reference.what + ": \"" +
                             reference.fileName + "\" is not in " + kResourcesFolderName + "/");
        }
    }
    // Skipped after any read error, because the project data may then be only partly filled.
    if (check.read.Ok()) CheckLanguages(check.read.project, xmlPath, check.warnings);
    return check;
}

}  // namespace nbpack
