/*
 * Keeps the project's session variables in one ordered vector and expands their names inside
 * texts. Set, Get, Has and Remove scan the vector for an exact, case-sensitive name and act on the
 * first match. Set on "%AppFolder%" calls itself once more to keep "%AppDrive%" in step. Expand
 * replaces every name by its value in list order, one whole pass after another. ReplaceAllWithin
 * checks the length bound before building anything, and Expand counts the characters it searches
 * against a budget; either bound ends expansion with the text of the last completed pass.
 */
#include "core/project/session_variables.h"

#include <algorithm>

#include "core/text/strings.h"

namespace nb {

namespace {

// Replaces every non-overlapping occurrence of `from` (not empty), left to
// right, unless the result would be longer than `maxLength`; then the text
// is left as it was and the answer is false. The size is known before
// anything is built, so an oversized result is never allocated.
bool ReplaceAllWithin(std::string& text, const std::string& from, const std::string& to, std::size_t maxLength) {
    std::size_t occurrences = 0;
    // The search resumes after each match, so matches never overlap: in "aaaa" the name "aa" is
    // counted twice, not three times. An empty `from` would never advance, which is why Expand
    // skips empty names.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + from.size()))
        ++occurrences;
    // Nothing to replace, so the text is kept without building a copy.
    if (occurrences == 0) return true;
    // A replacement that is no longer than the name cannot lengthen the text, so only growing
    // replacements are checked.
    if (to.size() > from.size()) {
        const std::size_t growthEach = to.size() - from.size();
        // The division avoids the overflow of occurrences * growthEach, and the first test keeps
        // the subtraction from wrapping. Example: maxLength 1048576, text 1000, "%A%" (3) replaced
        // by 6 characters gives growthEach 3 and room for 1047576 / 3 = 349192 occurrences.
        if (text.size() > maxLength || occurrences > (maxLength - text.size()) / growthEach) return false;
    }
    text = ReplaceAll(text, from, to);
    return true;
}

}  // namespace

// An existing variable keeps its category; `category` is used only when a new variable is
// appended.
void SessionVariableManager::Set(const std::string& name, const std::string& value, int category) {
    const bool isAppFolder = name == "%AppFolder%";
    const std::string stored = isAppFolder ? Trim(value) : value;
    auto it = std::find_if(variables_.begin(), variables_.end(),
                           [&](const CSessionVar& v) { return v.name == name; });
    if (it != variables_.end())
        it->value = stored;
    else
        variables_.push_back(CSessionVar{name, stored, category});
    if (isAppFolder) {
        const std::string drive = DriveOfPath(stored);
        // "%AppDrive%" is not "%AppFolder%", so this call does not recurse again. An empty drive
        // leaves any earlier "%AppDrive%" as it was. Example: "c:\App" sets it to "C:".
        if (!drive.empty()) Set("%AppDrive%", drive, kRunTimeVariable);
    }
}

std::string SessionVariableManager::Get(const std::string& name) const {
    for (const CSessionVar& v : variables_)
        if (v.name == name) return v.value;
    // An unknown name comes back unchanged, so text built from it keeps the name as written.
    return name;
}

bool SessionVariableManager::Has(const std::string& name) const {
    return std::any_of(variables_.begin(), variables_.end(), [&](const CSessionVar& v) { return v.name == name; });
}

void SessionVariableManager::Remove(const std::string& name) {
    auto it = std::find_if(variables_.begin(), variables_.end(),
                           [&](const CSessionVar& v) { return v.name == name; });
    // Only the first match is erased; a list assigned through Variables() can hold later variables
    // with the same name.
    if (it != variables_.end()) variables_.erase(it);
}

std::string SessionVariableManager::Expand(const std::string& text) const { return Expand(text, nullptr); }

std::string SessionVariableManager::Expand(const std::string& text, std::uint64_t* examined) const {
    // An input longer than the constant becomes its own bound, so a long text does not fail for
    // its length alone.
    const std::size_t maxLength = std::max(kMaxExpandedLength, text.size());
    // The added term pays for the first pass over the input, one search per variable. Example: a
    // 10000-character text and 50 variables add 500000 to 33554432.
    const std::uint64_t budget = kMaxExpansionWork + static_cast<std::uint64_t>(text.size()) * variables_.size();
    std::uint64_t work = 0;
    if (examined) *examined = 0;
    std::string current = text;
    for (int pass = 0; pass < kMaxExpansionPasses && !current.empty(); ++pass) {
        std::string next = current;
        for (const CSessionVar& v : variables_) {
            // An empty name would make ReplaceAllWithin's search loop forever.
            if (v.name.empty()) continue;
            work += next.size();
            // This returns the text from before this pass, so the replacements already made in
            // this pass are dropped.
            if (work > budget) return current;
            // This is updated only while within budget, so it reports the work up to the last
            // search that was allowed.
            if (examined) *examined = work;
            if (!ReplaceAllWithin(next, v.name, v.value, maxLength)) return current;
        }
        // A pass that changed nothing is a fixed point, and a further pass would change nothing
        // either.
        if (next == current) break;
        current = std::move(next);
    }
    return current;
}

void SessionVariableManager::DeleteBuiltIns() {
    // remove_if keeps the remaining variables in their order of definition.
    variables_.erase(std::remove_if(variables_.begin(), variables_.end(),
                                    [](const CSessionVar& v) { return v.category == kBuiltInVariable; }),
                     variables_.end());
}

std::string DriveOfPath(const std::string& path) {
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        size_t slash = path.find('\\', 2);
        const std::string server = path.substr(0, slash);
        // With no further backslash, npos takes the whole string as the server. Examples:
        // "\\srv\share" gives "\\srv"; "\\" and "\\\share" give "".
        return server.size() > 2 ? server : std::string();
    }
    // Any character before the colon is taken. Example: "c:\x" gives "C:".
    if (path.size() >= 2 && path[1] == ':') return ToUpperAscii(path.substr(0, 2));
    return std::string();
}

}  // namespace nb
