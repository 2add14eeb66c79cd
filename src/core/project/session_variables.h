#pragma once
// Session variables: named texts such as "%ProductName%" that paths, screen
// texts and scripts use. Names include their percent signs and are compared
// case-sensitively.
#include <string>
#include <vector>

namespace nb {

enum SessionVarCategory { kBuiltInVariable = 0, kRunTimeVariable = 10 };

struct CSessionVar {
    std::string name;
    std::string value;
    int category = kRunTimeVariable;
};

class CSessionVariableManager {
public:
    virtual ~CSessionVariableManager() = default;

    // Expansion repeats whole passes until the text stops changing. A value
    // that names itself (directly or through others) would never settle, so
    // expansion stops after this many passes and returns the text as it then is.
    static constexpr int kMaxExpansionPasses = 64;

    // Replaces the value of the variable with this exact name (its category is
    // kept) or appends a new one. Setting "%AppFolder%" trims the value and sets
    // "%AppDrive%" to its drive.
    void Set(const std::string& name, const std::string& value, int category = kRunTimeVariable);
    // The value, or the name itself when no variable has that name.
    std::string Get(const std::string& name) const;
    bool Has(const std::string& name) const;
    void Remove(const std::string& name);
    std::string Expand(const std::string& text) const;

    void DeleteBuiltIns();
    virtual void DefineBuiltIns() {}

    const std::vector<CSessionVar>& Variables() const { return variables_; }
    std::vector<CSessionVar>& Variables() { return variables_; }

private:
    std::vector<CSessionVar> variables_;
};

// The drive of a path: "\\server" for a UNC path ("" when it names no server),
// otherwise the upper-cased drive letter and colon ("" when there is none).
std::string DriveOfPath(const std::string& path);

}  // namespace nb
