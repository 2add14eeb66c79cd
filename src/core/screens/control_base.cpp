/*
 * Reads, writes and compares the fields every control has, in both stored forms. Each method then
 * hands off to the own-field hooks, so a control type's own part always follows the common fields.
 * Read and Write must keep the same fixed order. The rectangle is stored only in XML, and only
 * when the caller asks for it.
 */
#include "core/screens/control_base.h"

#include <typeinfo>

#include "core/project/xml_text.h"

namespace nb {

void CWIZCtrlBase::Read(ArchiveReader& reader) {
    // The version integer is read and dropped; any value is accepted.
    reader.ReadInt32();
    type = reader.ReadInt32();
    id = reader.ReadInt32();
    visible = reader.ReadInt32();
    enabled = reader.ReadInt32();
    tabOrder = reader.ReadInt32();
    ReadOwnArchive(reader);
}

void CWIZCtrlBase::Write(ArchiveWriter& writer) const {
    writer.WriteInt32(1);
    writer.WriteInt32(type);
    writer.WriteInt32(id);
    writer.WriteInt32(visible);
    writer.WriteInt32(enabled);
    writer.WriteInt32(tabOrder);
    WriteOwnArchive(writer);
}

void CWIZCtrlBase::ReadXml(const pugi::xml_node& controlElement) {
    ReadChildInteger(controlElement, "ID", id);
    ReadChildInteger(controlElement, "Visible", visible);
    ReadChildInteger(controlElement, "Enabled", enabled);
    ReadChildInteger(controlElement, "TabOrder", tabOrder);
    if (const pugi::xml_node rectElement = controlElement.child("Rect")) {
        // The rectangle is set only when a Rect child exists, and it is given by extent: Left 10
        // with Width 30 gives a right edge of 40.
        rect = ControlRect::FromExtent(ParseXmlInteger(rectElement.attribute("Left").value()),
                                       ParseXmlInteger(rectElement.attribute("Top").value()),
                                       ParseXmlInteger(rectElement.attribute("Width").value()),
                                       ParseXmlInteger(rectElement.attribute("Height").value()));
    }
    ReadOwnXml(controlElement);
}

pugi::xml_node CWIZCtrlBase::WriteXml(pugi::xml_node parent, bool withRect) const {
    pugi::xml_node element = parent.append_child("Control");
    AppendIntegerElement(element, "Type", type);
    AppendIntegerElement(element, "ID", id);
    AppendIntegerElement(element, "Visible", visible);
    AppendIntegerElement(element, "Enabled", enabled);
    AppendIntegerElement(element, "TabOrder", tabOrder);
    if (withRect) {
        pugi::xml_node rectElement = element.append_child("Rect");
        rectElement.append_attribute("Left").set_value(rect.left);
        rectElement.append_attribute("Top").set_value(rect.top);
        // Width and height are derived from the edges, so a rect with left 10 and right 40 writes
        // Width 30.
        rectElement.append_attribute("Width").set_value(rect.Width());
        rectElement.append_attribute("Height").set_value(rect.Height());
    }
    WriteOwnXml(element);
    return element;
}

bool CWIZCtrlBase::operator==(const CWIZCtrlBase& other) const {
    // typeid is compared first, so OwnFieldsEqual can cast other to its own derived type.
    return typeid(*this) == typeid(other) && type == other.type && id == other.id && visible == other.visible &&
           enabled == other.enabled && tabOrder == other.tabOrder && rect == other.rect && OwnFieldsEqual(other);
}

}  // namespace nb
