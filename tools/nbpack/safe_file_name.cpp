/*
 * Turns free-text record names into unique file names that Windows can use, for a dumped folder.
 * It keeps a caller-owned set of lower-cased names already handed out, so that later calls avoid
 * them.
 */
#include "safe_file_name.h"

#include <cctype>

#include "core/datafile/safe_entry_name.h"

namespace nbpack {
namespace {

std::string LowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string SanitisedStem(const std::string& name) {
    std::string stem;
    for (const char c : name) {
        const bool forbidden = static_cast<unsigned char>(c) < 32 || std::string("<>:\"/\\|?*").find(c) != std::string::npos;
        stem += forbidden ? '_' : c;
    }
    while (!stem.empty() && (stem.back() == '.' || stem.back() == ' ')) stem.pop_back();
    if (stem.empty()) stem = "unnamed";
    return stem;
}

}  // namespace

std::string UniqueSafeFileName(const std::string& name, const std::string& extension, std::set<std::string>& taken) {
    std::string stem = SanitisedStem(name);
    // When the entry-name check still refuses the name, one '_' is appended to the stem, and the
    // result is not checked again.
    if (!nb::WhyEntryNameIsUnsafe(stem + extension).empty()) stem += '_';
    std::string candidate = stem + extension;
    // Duplicates are found without regard to case: with "a.lua" taken, "A" gives "A (2).lua", and
    // the next gives "A (3).lua".
    for (int n = 2; taken.count(LowerAscii(candidate)) != 0; ++n) {
        candidate = stem + " (" + std::to_string(n) + ")" + extension;
    }
    taken.insert(LowerAscii(candidate));
    return candidate;
}

}  // namespace nbpack
