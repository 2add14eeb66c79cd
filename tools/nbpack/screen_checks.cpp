/*
 * Turns screen findings from project.xml or server.xml into "path:line: message" errors. Event
 * scripts go through the Lua syntax check. Each image name a screen's style uses is looked up in
 * the image table, and then its file among the resources/ names. Both functions only append to the
 * caller's error list, so several checks can share it.
 */
#include "screen_checks.h"

#include <algorithm>

#include "core/text/strings.h"
#include "lua_syntax.h"
#include "project_folder.h"

namespace nbpack {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Compares without regard to case, so an image file "Logo.PNG" matches a resource named
// "logo.png".
bool HasFile(const std::vector<std::string>& fileNames, const std::string& name) {
    return std::any_of(fileNames.begin(), fileNames.end(),
                       [&](const std::string& present) { return nb::EqualsNoCase(present, name); });
}

}  // namespace

void CheckScreenEventScripts(const std::string& xmlPath, const std::vector<ScreenEventScript>& scripts,
                             std::vector<std::string>& errors) {
    for (const ScreenEventScript& script : scripts) {
        const LuaSyntaxProblem problem = FindLuaSyntaxProblem(script.text);
        if (!problem.found) continue;
        // The XML file keeps the script's line breaks, so its line n is n - 1
        // lines below the line where the text starts.
        const int fileLine = script.firstLine + std::max(problem.line - 1, 0);
        std::string error = xmlPath + ":" + std::to_string(fileLine) + ": screen " + Quoted(script.screenName) +
                            ", event " + Quoted(script.eventName);
        // The script line is named only when the checker gave one.
        if (problem.line > 0) error += ", script line " + std::to_string(problem.line);
        errors.push_back(error + ": " + problem.message);
    }
}

void CheckScreenImages(const std::string& xmlPath, const std::vector<ScreenImageName>& imageNames,
                       const std::vector<nb::CImageInfo>& images, const std::vector<std::string>& resourceFileNames,
                       std::vector<std::string>& errors) {
    for (const ScreenImageName& name : imageNames) {
        const std::string where = xmlPath + ":" + std::to_string(name.line) + ": screen " + Quoted(name.screenName) +
                                  ": " + name.element + " names the image " + Quoted(name.imageName);
        const nb::CImageInfo* image = nb::FindImage(images, name.imageName, name.kind);
        // A name missing from the table is reported on its own; the file is checked only once the
        // table has the image.
        if (image == nullptr) {
            errors.push_back(where + ", which the image table lacks as a " + nb::kImageKindWords.WordOf(name.kind) +
                             " image");
        } else if (!HasFile(resourceFileNames, image->FileName())) {
            errors.push_back(where + ", whose file " + Quoted(image->FileName()) + " is not in " +
                             kResourcesFolderName + "/");
        }
    }
}

}  // namespace nbpack
