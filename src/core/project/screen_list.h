#pragma once
// A named list of screens that the Screen actions show. The screens are
// whatever screen objects the archive names; this module does not know their
// classes, it only keeps them (the screen module registers and reads them).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/serializable.h"
#include "core/records/field_keys.h"

namespace nb {

class CScreenListData : public Serializable {
public:
    std::string name = "New List";  // found by exact, case-sensitive name
    std::int32_t expanded = 0;      // design-time tree state, carried
    // Screen objects in order. Copies of a list share the screen objects.
    std::vector<std::shared_ptr<Serializable>> screens;

    // A "no object" entry in the list is dropped when read. The XML form is
    // the screen-list form (screens/screen_list_xml.h), whose elements the
    // names follow.
    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Version();
        visitor.Text("Name", record.name);
        visitor.Int("Expanded", record.expanded);
        visitor.ObjectList(ListKeys{"VQ20Screens", "Screen"}, record.screens);
    }

    const char* ClassName() const override { return "CScreenListData"; }
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    // Screens are equal when they have the same class and the same archive
    // form (see SameArchiveForm).
    bool operator==(const CScreenListData& other) const;
    bool operator!=(const CScreenListData& other) const { return !(*this == other); }
};

}  // namespace nb
