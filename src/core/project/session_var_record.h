#pragma once
// One session variable as the project stores it.
#include <cstdint>
#include <string>
#include <utility>

#include "core/archive/serializable.h"

namespace nb {

enum SessionVarCategory : std::int32_t { kBuiltInVariable = 0, kRunTimeVariable = 10 };

class CSessionVar : public CSerializable {
public:
    CSessionVar() = default;
    CSessionVar(std::string name, std::string value, std::int32_t category = kRunTimeVariable)
        : name(std::move(name)), value(std::move(value)), category(category) {}

    std::string name;  // with its delimiters, e.g. "%AppFolder%"; case-sensitive
    std::string value;
    // kBuiltInVariable for the variables the engine recomputes at every
    // start; anything else marks a project or run-time variable.
    std::int32_t category = kRunTimeVariable;

    // Archive form: version, name, value, category.
    const char* ClassName() const override { return "CSessionVar"; }
    void Read(CArchiveReader& reader) override;
    void Write(CArchiveWriter& writer) const override;

    bool operator==(const CSessionVar& other) const {
        return name == other.name && value == other.value && category == other.category;
    }
    bool operator!=(const CSessionVar& other) const { return !(*this == other); }
};

}  // namespace nb
