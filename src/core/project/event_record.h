#pragma once
// The event script record: one named script of a screen, a control, the
// client or the server file, with the argument text put in front of it when
// it runs.
#include <string>
#include <utility>

#include "core/archive/serializable.h"
#include "core/records/field_keys.h"

namespace nb {

class CQBEvent : public Serializable {
public:
    CQBEvent() = default;
    CQBEvent(std::string args, std::string name, std::string script)
        : Args(std::move(args)), Name(std::move(name)), Script(std::move(script)) {}

    std::string Args;
    std::string Name;
    std::string Script;

    // Archive order; project.xml names the script's file (`file`), and
    // screens and server files use their own element form (event_record_xml.h).
    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Version();
        visitor.Text("args", record.Args, XmlRule::OmitEmpty);
        visitor.Text("name", record.Name, XmlRule::Required);
        visitor.Script("file", record.Script);
    }

    const char* ClassName() const override { return "CQBEvent"; }
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    bool operator==(const CQBEvent& other) const;
    bool operator!=(const CQBEvent& other) const { return !(*this == other); }
};

}  // namespace nb
