#pragma once
// A named list of screens that the Screen actions show. The screens are
// whatever screen objects the archive names; this module does not know their
// classes, it only keeps them (the screen module registers and reads them).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/serializable.h"

namespace nb {

class CScreenListData : public CSerializable {
public:
    std::string name = "New List";  // found by exact, case-sensitive name
    std::int32_t expanded = 0;      // design-time tree state, carried
    // Screen objects in order. Copies of a list share the screen objects.
    std::vector<std::shared_ptr<CSerializable>> screens;

    // Archive form: version, name, expanded, the screens as an object list.
    // A "no object" entry in the list is dropped when read.
    const char* ClassName() const override { return "CScreenListData"; }
    void Read(CArchiveReader& reader) override;
    void Write(CArchiveWriter& writer) const override;

    // Screens are equal when they have the same class and the same archive
    // form (see SameArchiveForm).
    bool operator==(const CScreenListData& other) const;
    bool operator!=(const CScreenListData& other) const { return !(*this == other); }
};

// True when both are null, or both have the same class name and schema and
// write the same bytes. Gives records that do not define equality one that
// round trips can be checked with.
bool SameArchiveForm(const CSerializable* a, const CSerializable* b);

}  // namespace nb
