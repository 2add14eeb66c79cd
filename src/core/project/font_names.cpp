/*
 * Makes carried font names unique without regard to case, and turns a name into a stem the file
 * system accepts.
 */
#include "core/project/font_names.h"

#include "core/text/strings.h"

namespace nb {

namespace {
bool IsTaken(const std::string& name, const std::vector<std::string>& usedNames) {
    for (const std::string& used : usedNames)
        if (EqualsNoCase(used, name)) return true;
    return false;
}
}  // namespace

std::string TakeUniqueFontName(const std::string& name, std::vector<std::string>& usedNames) {
    std::string unique = name;
    // The suffix is always added to the original name, never stacked. With used {"Arial",
    // "arial_1"}, "Arial" and "Arial_1" are both taken, so the result is "Arial_2".
    for (int counter = 1; IsTaken(unique, usedNames); ++counter)
        unique = Format("%s_%d", name.c_str(), counter);
    usedNames.push_back(unique);
    return unique;
}

std::string FontFileStem(const std::string& fontName) {
    std::string stem = fontName;
    for (char& c : stem)
        if (std::string("/\\:*?\"<>|").find(c) != std::string::npos) c = '_';
    return stem;
}

}  // namespace nb
