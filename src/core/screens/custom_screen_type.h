#pragma once
// The custom screen type (170): no controls of its own; the project adds any
// controls and places each through an entry of the custom-control list.
#include <cstdint>
#include <vector>

#include <pugixml.hpp>

#include "core/archive/serializable.h"
#include "core/screens/control_base.h"
#include "core/screens/screen_families.h"

namespace nb {

// Where one control of a custom screen goes (canvas coordinates).
class CCustomCtrlInfo : public Serializable {
public:
    static constexpr const char* kClassName = "CCustomCtrlInfo";

    const char* ClassName() const override { return kClassName; }
    // Archive: version (1, ignored when read), control id, left, top, right, bottom.
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    // `CustomCtrlInfo` with the attributes `ID`, `Left`, `Top`, `Width` and
    // `Height`; all are required (false, and nothing changed, without one).
    bool ReadXml(const pugi::xml_node& infoElement);
    pugi::xml_node WriteXml(pugi::xml_node parent) const;

    bool operator==(const CCustomCtrlInfo& other) const { return controlId == other.controlId && rect == other.rect; }

    std::int32_t controlId = 0;
    ControlRect rect;
};

class CWIZScreenCustom : public CWIZScreenNavigateBtnsBase {
public:
    static constexpr const char* kClassName = "CWIZScreenCustom";
    static constexpr std::int32_t kTypeCode = kScreenCustom;

    CWIZScreenCustom() : CWIZScreenNavigateBtnsBase(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    std::vector<CCustomCtrlInfo> customControls;

protected:
    // Archive: version (1, ignored when read), then an object list of
    // CCustomCtrlInfo. XML: `CustomCtrlList` replaces the list when present;
    // the first `CustomCtrlInfo` that fails to read ends it.
    void ReadOwnArchive(ArchiveReader& reader) override;
    void WriteOwnArchive(ArchiveWriter& writer) const override;
    void ReadOwnXml(const pugi::xml_node& screenElement) override;
    void WriteOwnXml(pugi::xml_node screenElement) const override;
    bool OwnFieldsEqual(const CWIZScreenBase& other) const override;
};

}  // namespace nb
