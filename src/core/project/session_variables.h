#pragma once
// Session variables: named texts such as "%ProductName%" that paths, screen
// texts and scripts use. Names include their percent signs and are compared
// case-sensitively.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/project/session_var_record.h"

namespace nb {

class SessionVariableManager {
public:
    virtual ~SessionVariableManager() = default;

    // Expansion repeats whole passes until the text stops changing. A value
    // that names itself (directly or through others) would never settle, so
    // expansion stops after this many passes and returns the text as it then is.
    static constexpr int kMaxExpansionPasses = 64;
    // A value that names itself twice ("%A%" = "%A%%A%") doubles the text at
    // every pass, so the passes alone would still let it reach gigabytes.
    // The expanded text therefore never grows beyond this length (or beyond
    // the input's own length when that is longer): a replacement that would
    // make it longer is not made, and expansion returns the text as it was
    // before that pass. Real values are paths and short texts, far below it.
    static constexpr std::size_t kMaxExpandedLength = 1024 * 1024;
    // The passes and the length bound each quantity, not the work they make
    // together: every variable is searched for in the whole text at every
    // pass, so many variables over a long text in many passes would take
    // minutes. Expansion examines at most this many characters beyond its
    // first pass over the input (which it always makes) and then returns the
    // text as it was before the pass it stopped in. Real projects examine a
    // few thousand.
    static constexpr std::uint64_t kMaxExpansionWork = 32ull * 1024 * 1024;

    // Replaces the value of the variable with this exact name (its category is
    // kept) or appends a new one. Setting "%AppFolder%" trims the value and sets
    // "%AppDrive%" to its drive.
    void Set(const std::string& name, const std::string& value, int category = kRunTimeVariable);
    // The value, or the name itself when no variable has that name.
    std::string Get(const std::string& name) const;
    bool Has(const std::string& name) const;
    // Removes the first variable with exactly this name.
    void Remove(const std::string& name);
    // Replaces every variable name by its value, in list order, pass after
    // pass until nothing changes (within the two bounds above).
    std::string Expand(const std::string& text) const;
    // The same, and how many characters the searches examined.
    std::string Expand(const std::string& text, std::uint64_t* examined) const;

    void DeleteBuiltIns();
    virtual void DefineBuiltIns() {}

    // In order of definition; the project file's list is assigned here.
    const std::vector<CSessionVar>& Variables() const { return variables_; }
    std::vector<CSessionVar>& Variables() { return variables_; }

private:
    std::vector<CSessionVar> variables_;
};

// The drive of a path: "\\server" for a UNC path ("" when it names no server),
// otherwise the upper-cased drive letter and colon ("" when there is none).
std::string DriveOfPath(const std::string& path);

}  // namespace nb
