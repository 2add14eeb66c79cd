#pragma once
// Implements the own-field hooks of a screen or control class from its field
// list (field_keys.h). The archive part is the version integer (written as 1,
// ignored when read) and then the fields; the XML part one element per field.
// Each hook first lets `Base` handle its own part.
#include <pugixml.hpp>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"
#include "core/records/xml_element_fields.h"

namespace nb {

template <class Self, class Base>
class WithOwnFields : public Base {
public:
    using Base::Base;

protected:
    void ReadOwnArchive(ArchiveReader& reader) override {
        Base::ReadOwnArchive(reader);
        reader.ReadInt32();
        ReadFields(reader, Me());
    }
    void WriteOwnArchive(ArchiveWriter& writer) const override {
        Base::WriteOwnArchive(writer);
        writer.WriteInt32(1);
        WriteFields(writer, Me());
    }
    void ReadOwnXml(const pugi::xml_node& element) override {
        Base::ReadOwnXml(element);
        XmlFieldReader visitor(element);
        Self::VisitFields(Me(), visitor);
    }
    void WriteOwnXml(pugi::xml_node element) const override {
        Base::WriteOwnXml(element);
        XmlFieldWriter visitor(element);
        Self::VisitFields(Me(), visitor);
    }
    // Called only for records of the same dynamic class (see the bases' operator==).
    bool OwnFieldsEqual(const typename Base::RecordRoot& other) const override {
        return Base::OwnFieldsEqual(other) && FieldsEqual(Me(), static_cast<const Self&>(other));
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    const Self& Me() const { return static_cast<const Self&>(*this); }
};

}  // namespace nb
