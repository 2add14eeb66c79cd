#pragma once
// One session variable as the project stores it.
#include <cstdint>
#include <string>
#include <utility>

#include "core/archive/serializable.h"
#include "core/records/field_keys.h"

namespace nb {

enum SessionVarCategory : std::int32_t { kBuiltInVariable = 0, kRunTimeVariable = 10 };

class CSessionVar : public Serializable {
public:
    CSessionVar() = default;
    CSessionVar(std::string name, std::string value, std::int32_t category = kRunTimeVariable)
        : name(std::move(name)), value(std::move(value)), category(category) {}

    std::string name;  // with its delimiters, e.g. "%AppFolder%"; case-sensitive
    std::string value;
    // kBuiltInVariable for the variables the engine recomputes at every
    // start; anything else marks a project or run-time variable.
    std::int32_t category = kRunTimeVariable;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Version();
        visitor.Text("name", record.name, XmlRule::Required);
        visitor.Text("value", record.value);
        visitor.Int("category", record.category);
    }

    const char* ClassName() const override { return "CSessionVar"; }
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    bool operator==(const CSessionVar& other) const;
    bool operator!=(const CSessionVar& other) const { return !(*this == other); }
};

}  // namespace nb
