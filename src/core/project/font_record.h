#pragma once
// A TrueType font the project carries; the session installs it for its own
// use only and removes it afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "core/archive/serializable.h"
#include "core/records/field_keys.h"

namespace nb {

class CQBTTFInfo : public Serializable {
public:
    std::int32_t reserved = 0;  // stored, not used
    std::uint8_t flag = 0;      // stored, not used
    std::uint8_t charSet = 0;   // used when asking the system whether it has the font
    std::string fontName;       // face name; made unique when installed
    std::vector<std::uint8_t> fontData;  // the whole font file
    // Run-time only, never stored: the installed file's full path without
    // extension, empty until the font is installed.
    std::string installedBase;

    // Archive order, no version; project.xml keeps the data in a file of its own.
    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("reserved", record.reserved);
        visitor.Byte("flag", record.flag);
        visitor.Byte("charset", record.charSet);
        visitor.Text("name", record.fontName, XmlRule::Required);
        visitor.FileData("file", record.fontData);
    }

    const char* ClassName() const override { return "CQBTTFInfo"; }
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    // Compares every member, the run-time one included.
    bool operator==(const CQBTTFInfo& other) const;
    bool operator!=(const CQBTTFInfo& other) const { return !(*this == other); }
};

}  // namespace nb
