#pragma once
// A global include script. The first one of a project is its constants
// script, run when the project is loaded; the session runs the others.
#include <cstdint>
#include <string>
#include <utility>

#include "core/archive/serializable.h"
#include "core/records/field_keys.h"

namespace nb {

class CGlobalIncludeLuaFile : public Serializable {
public:
    CGlobalIncludeLuaFile() = default;
    CGlobalIncludeLuaFile(std::int32_t flag, std::string filePath, std::string scriptText)
        : flag(flag), filePath(std::move(filePath)), scriptText(std::move(scriptText)) {}

    std::int32_t flag = 0;  // carried for the design tool, not used by the engine
    std::string filePath;   // as chosen at design time
    std::string scriptText;

    // Archive order; project.xml keeps the script in a file of its own.
    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Version();
        visitor.Int("flag", record.flag);
        visitor.Text("path", record.filePath);
        visitor.Script("file", record.scriptText);
    }

    const char* ClassName() const override { return "CGlobalIncludeLuaFile"; }
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    bool operator==(const CGlobalIncludeLuaFile& other) const;
    bool operator!=(const CGlobalIncludeLuaFile& other) const { return !(*this == other); }
};

}  // namespace nb
