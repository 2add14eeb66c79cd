#pragma once
// What a screen keeps of each of its controls while no window exists:
// identity, visibility, tab order, position, and the settings of its type.
// CWIZCtrlBase holds the fields every control has; control_types.h adds one
// class per control type.
#include <cstdint>

#include <pugixml.hpp>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/archive/serializable.h"

namespace nb {

// The control type codes of the archive and XML forms.
enum ControlTypeCode : std::int32_t {
    kControlButton = 1,
    kControlStaticText = 2,
    kControlScrollingText = 3,
    kControlComboBox = 4,
    kControlRadioButton = 5,
    kControlEditField = 6,
    kControlProgressBar = 7,
    kControlCheckBox = 10,
    kControlListBox = 11,
    kControlGroupBox = 12,
};

// Canvas coordinates; right and bottom are exclusive edges.
struct ControlRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    // The XML forms give a rectangle by width and height. The sums wrap
    // instead of overflowing on hostile values.
    static ControlRect FromExtent(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
        return ControlRect{left, top, WrappingSum(left, width), WrappingSum(top, height)};
    }
    std::int32_t Width() const { return WrappingSum(right, -static_cast<std::int64_t>(left)); }
    std::int32_t Height() const { return WrappingSum(bottom, -static_cast<std::int64_t>(top)); }

    bool operator==(const ControlRect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }

private:
    static std::int32_t WrappingSum(std::int64_t a, std::int64_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(a + b)));
    }
};

class CWIZCtrlBase : public Serializable {
public:
    // The class the own-field hooks compare against (see WithOwnFields).
    using RecordRoot = CWIZCtrlBase;
    static constexpr const char* kClassName = "CWIZCtrlBase";

    CWIZCtrlBase() = default;

    const char* ClassName() const override { return kClassName; }
    // Archive: version (1, ignored when read), type, id, visible, enabled,
    // tabOrder, then the type's own part. The rectangle is not stored.
    void Read(ArchiveReader& reader) final;
    void Write(ArchiveWriter& writer) const final;

    // `Control`: `ID`, `Visible`, `Enabled`, `TabOrder`, `Rect` (attributes
    // `Left`, `Top`, `Width`, `Height`) and the type's own children; all are
    // optional and a missing one keeps its value. `Type` is not read here:
    // it chose the class (ReadControlXml).
    void ReadXml(const pugi::xml_node& controlElement);
    // Appends `Control`, with `Rect` only when asked for.
    pugi::xml_node WriteXml(pugi::xml_node parent, bool withRect) const;

    // Same class and same stored fields.
    bool operator==(const CWIZCtrlBase& other) const;
    bool operator!=(const CWIZCtrlBase& other) const { return !(*this == other); }

    std::int32_t type = 0;      // ControlTypeCode of the class
    std::int32_t id = 0;        // window id, e_CtrlID, key of the Dlg actions
    std::int32_t visible = 1;
    std::int32_t enabled = 1;
    std::int32_t tabOrder = 0;  // creation and tab order within the screen
    ControlRect rect;

protected:
    explicit CWIZCtrlBase(std::int32_t typeCode) : type(typeCode) {}

    // The type's own part of each form; empty here.
    virtual void ReadOwnArchive(ArchiveReader& reader) {}
    virtual void WriteOwnArchive(ArchiveWriter& writer) const {}
    virtual void ReadOwnXml(const pugi::xml_node& controlElement) {}
    virtual void WriteOwnXml(pugi::xml_node controlElement) const {}
    virtual bool OwnFieldsEqual(const CWIZCtrlBase& other) const { return true; }
};

}  // namespace nb
