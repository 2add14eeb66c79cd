/*
 * Compares two records field by field by walking the same VisitFields list twice. FieldsEqual
 * first runs FieldAddresses over the second record, noting each field's address in list order. It
 * then runs FieldComparer over the first record, which takes the address at the same position,
 * casts it back to the field's own type and compares. The cast is right only because both walks go
 * through the same record type's list, so position n names the same member in both.
 */
#pragma once
// Equality from a field list (field_keys.h): two records are equal when every
// listed field is. Nested records and lists of records compare with their own
// operator==; objects kept by pointer compare by class and archive form.
#include <cstddef>
#include <memory>
#include <vector>

#include "core/records/field_keys.h"
#include "core/records/same_archive_form.h"

namespace nb {

// Notes where each field of one record lives, in list order.
class FieldAddresses {
public:
    // Version notes nothing, and FieldComparer::Version skips likewise, so positions stay aligned.
    void Version() {}
    // `Extra...` absorbs an XmlRule or FieldWords argument, so one template serves calls with and
    // without them.
    template <class Name, class T, class... Extra>
    void Int(Name, const T& value, Extra...) { Note(value); }
    template <class Name, class T, class... Extra>
    void Byte(Name, const T& value, Extra...) { Note(value); }
    template <class Name, class T, class... Extra>
    void Choice(Name, const T& value, Extra...) { Note(value); }
    template <class Name, class T, class... Extra>
    void Text(Name, const T& value, Extra...) { Note(value); }
    template <class Name, class T>
    void Script(Name, const T& value) { Note(value); }
    template <class Name, class T>
    void Bytes(Name, const T& value) { Note(value); }
    template <class Name, class T>
    void FileData(Name, const T& value) { Note(value); }
    template <class Keys, class T>
    void TextList(const Keys&, const T& value) { Note(value); }
    template <class Keys, class T>
    void Slots(const Keys&, const T& value) { Note(value); }
    template <class Name, class T>
    void Record(Name, const T& value) { Note(value); }
    template <class Keys, class T>
    void RecordList(const Keys&, const T& value) { Note(value); }
    template <class Keys, class T>
    void ObjectList(const Keys&, const T& value) { Note(value); }
    template <class Name, class T>
    void OwnEntry(Name, const T& value) { Note(value); }

    // Addresses are untyped here; only the position in the list recovers the type.
    std::vector<const void*> addresses;

private:
    template <class T>
    void Note(const T& value) { addresses.push_back(&value); }
};

// Walks the other record's fields in the same order and compares each with
// the field noted at the same position (the same member of the same class).
class FieldComparer {
public:
    explicit FieldComparer(const std::vector<const void*>& others) : m_others(others) {}

    void Version() {}
    template <class Name, class T, class... Extra>
    void Int(Name, const T& value, Extra...) { Compare(value); }
    template <class Name, class T, class... Extra>
    void Byte(Name, const T& value, Extra...) { Compare(value); }
    template <class Name, class T, class... Extra>
    void Choice(Name, const T& value, Extra...) { Compare(value); }
    template <class Name, class T, class... Extra>
    void Text(Name, const T& value, Extra...) { Compare(value); }
    template <class Name, class T>
    void Script(Name, const T& value) { Compare(value); }
    template <class Name, class T>
    void Bytes(Name, const T& value) { Compare(value); }
    template <class Name, class T>
    void FileData(Name, const T& value) { Compare(value); }
    template <class Keys, class T>
    void TextList(const Keys&, const T& value) { Compare(value); }
    template <class Keys, class T>
    void Slots(const Keys&, const T& value) { Compare(value); }
    template <class Name, class T>
    void Record(Name, const T& value) { Compare(value); }
    template <class Keys, class T>
    void RecordList(const Keys&, const T& value) { Compare(value); }
    template <class Keys, class T>
    void ObjectList(const Keys&, const std::vector<std::shared_ptr<T>>& objects) {
        // The position is taken before the early return, so later fields stay aligned after a
        // mismatch.
        const auto& others = *static_cast<const std::vector<std::shared_ptr<T>>*>(m_others[m_next++]);
        if (!equal) return;
        equal = objects.size() == others.size();
        // Lists of different length are unequal. Otherwise each pair at the same index goes to
        // SameArchiveForm, stopping at the first difference; the pointers themselves are never
        // compared.
        for (std::size_t i = 0; equal && i < objects.size(); ++i)
            equal = SameArchiveForm(objects[i].get(), others[i].get());
    }
    template <class Name, class T>
    void OwnEntry(Name, const T& value) { Compare(value); }

    bool equal = true;

private:
    template <class T>
    void Compare(const T& value) {
        const T& other = *static_cast<const T*>(m_others[m_next++]);
        // After the first mismatch the index still advances but no further comparison is made.
        if (equal) equal = value == other;
    }

    const std::vector<const void*>& m_others;
    // The next position in `m_others`, advanced once per visited field.
    std::size_t m_next = 0;
};

template <class Record>
bool FieldsEqual(const Record& a, const Record& b) {
    FieldAddresses addresses;
    // Nested records take one position each and are compared with their own operator==, not field
    // by field here. Example: two CSessionVar records compare name, then value, then category.
    Record::VisitFields(b, addresses);
    FieldComparer comparer(addresses.addresses);
    Record::VisitFields(a, comparer);
    return comparer.equal;
}

}  // namespace nb
