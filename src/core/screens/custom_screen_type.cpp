/*
 * Reads and writes the custom screen's list of control placements in two forms, a binary archive
 * and XML. CCustomCtrlInfo holds one placement and keeps its rect as edges. The archive stores the
 * right and bottom edges, while XML stores width and height, converted with
 * ControlRect::FromExtent, Width() and Height(). Each CWIZScreenCustom hook first runs the
 * navigation-button base's hook and then handles its own version integer and list, so the base
 * part always comes first in both forms.
 */
#include "core/screens/custom_screen_type.h"

#include "core/records/record_lists.h"
#include "core/project/xml_text.h"

namespace nb {

namespace {

// Checks only that the attribute is present; on absence it returns false and leaves value
// untouched, and the text itself is handed to ParseXmlInteger.
bool ReadRequiredAttribute(const pugi::xml_node& element, const char* name, std::int32_t& value) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return false;
    value = ParseXmlInteger(attribute.value());
    return true;
}

}  // namespace

// --- CCustomCtrlInfo ---

void CCustomCtrlInfo::Read(ArchiveReader& reader) {
    // The version integer is read and discarded, so every stored version is read with this one
    // layout.
    reader.ReadInt32();
    controlId = reader.ReadInt32();
    rect.left = reader.ReadInt32();
    rect.top = reader.ReadInt32();
    rect.right = reader.ReadInt32();
    rect.bottom = reader.ReadInt32();
}

void CCustomCtrlInfo::Write(ArchiveWriter& writer) const {
    writer.WriteInt32(1);
    writer.WriteInt32(controlId);
    writer.WriteInt32(rect.left);
    writer.WriteInt32(rect.top);
    writer.WriteInt32(rect.right);
    writer.WriteInt32(rect.bottom);
}

bool CCustomCtrlInfo::ReadXml(const pugi::xml_node& infoElement) {
    // Parses into locals, and the || chain stops at the first missing attribute, so a failed read
    // leaves controlId and rect as they were.
    std::int32_t id = 0, left = 0, top = 0, width = 0, height = 0;
    if (!ReadRequiredAttribute(infoElement, "ID", id) || !ReadRequiredAttribute(infoElement, "Left", left) ||
        !ReadRequiredAttribute(infoElement, "Top", top) || !ReadRequiredAttribute(infoElement, "Width", width) ||
        !ReadRequiredAttribute(infoElement, "Height", height)) {
        return false;
    }
    controlId = id;
    // XML carries the extent while the rect keeps edges; WriteXml turns them back into width and
    // height.
    rect = ControlRect::FromExtent(left, top, width, height);
    return true;
}

pugi::xml_node CCustomCtrlInfo::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node element = parent.append_child("CustomCtrlInfo");
    element.append_attribute("ID").set_value(controlId);
    element.append_attribute("Left").set_value(rect.left);
    element.append_attribute("Top").set_value(rect.top);
    element.append_attribute("Width").set_value(rect.Width());
    element.append_attribute("Height").set_value(rect.Height());
    return element;
}

// --- CWIZScreenCustom ---

void CWIZScreenCustom::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    customControls.clear();
}

// Must mirror WriteOwnArchive exactly: base part, version, then the record list.
void CWIZScreenCustom::ReadOwnArchive(ArchiveReader& reader) {
    CWIZScreenNavigateBtnsBase::ReadOwnArchive(reader);
    reader.ReadInt32();
    customControls = ReadRecordList<CCustomCtrlInfo>(reader);
}

void CWIZScreenCustom::WriteOwnArchive(ArchiveWriter& writer) const {
    CWIZScreenNavigateBtnsBase::WriteOwnArchive(writer);
    writer.WriteInt32(1);
    WriteRecordList(writer, customControls);
}

void CWIZScreenCustom::ReadOwnXml(const pugi::xml_node& screenElement) {
    CWIZScreenNavigateBtnsBase::ReadOwnXml(screenElement);
    const pugi::xml_node listElement = screenElement.child("CustomCtrlList");
    // A missing list element keeps the current list (after Reset, the empty one), whereas an empty
    // list element clears it.
    if (!listElement) return;
    customControls.clear();
    for (const pugi::xml_node infoElement : listElement.children("CustomCtrlInfo")) {
        CCustomCtrlInfo info;
        // Break, not continue: entries after a bad one are dropped as well, and those read before
        // it stay.
        if (!info.ReadXml(infoElement)) break;
        customControls.push_back(info);
    }
}

void CWIZScreenCustom::WriteOwnXml(pugi::xml_node screenElement) const {
    CWIZScreenNavigateBtnsBase::WriteOwnXml(screenElement);
    // The list element is written even when empty, so reading this XML back replaces whatever list
    // the screen held.
    pugi::xml_node listElement = screenElement.append_child("CustomCtrlList");
    for (const CCustomCtrlInfo& info : customControls) info.WriteXml(listElement);
}

bool CWIZScreenCustom::OwnFieldsEqual(const CWIZScreenBase& other) const {
    // The cast assumes other is a CWIZScreenCustom; the lists compare in order by id and rect
    // through CCustomCtrlInfo::operator==.
    return CWIZScreenNavigateBtnsBase::OwnFieldsEqual(other) &&
           customControls == static_cast<const CWIZScreenCustom&>(other).customControls;
}

}  // namespace nb
