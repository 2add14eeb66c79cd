#pragma once
// The vocabulary of field lists. A record declares its stored fields once, in
// archive order, with the names its XML form uses:
//
//     template <class Record, class Visitor>
//     static void VisitFields(Record& record, Visitor& visitor) {
//         visitor.Version();
//         visitor.Text("name", record.name, XmlRule::Required);
//         visitor.Int("category", record.category);
//     }
//
// and every form walks that one list: the archive (archive_fields.h),
// equality (field_equality.h), the screens' element form
// (xml_element_fields.h) and nbpack's project.xml. `Record` is the record or
// its const form, so the one template serves reading and writing.
//
// The calls a list may make (each visitor implements those its records use):
//   Version()                      the record version integer: written as 1, not looked at when read
//   Int(name, int32)               a 32-bit integer
//   Byte(name, uint8)              an 8-bit value (a 32-bit integer in XML)
//   Choice(name, int32, words)     an integer that XML shows as one of a few words
//   Text(name, string)             a string
//   Script(name, string)           a script text; project.xml keeps it in a file of its own
//   Bytes(name, bytes)             a byte array
//   FileData(name, bytes)          a byte array that project.xml keeps in a file of its own
//   TextList(keys, strings)        a list of strings
//   Slots(keys, int32s)            a screen's shown slots (SlotListKeys)
//   Record(name, record)           a record stored in place (no class tag), with its own list
//   RecordList(keys, records)      an object list of records, each tagged with its class
//   ObjectList(keys, objects)      an object list of any registered classes, kept by pointer
//   OwnEntry(name, int32)          a value stored outside this archive (an entry of its own)
//
// Names: a plain name is an attribute (nbpack) or child element (screens) of
// the record's element; "Group/name" puts the value on a child element
// `Group` that several fields share.
#include <cstddef>
#include <cstdint>
#include <string>

namespace nb {

// What the XML form does with a field beyond reading and writing it.
enum class XmlRule {
    Optional,    // a missing value keeps the record's current one
    Required,    // a missing value makes the record unreadable
    OmitEmpty,   // an empty text is not written (and reads back empty)
};

// A list in XML: the list element, one item element per entry and, for
// lists of texts, the attribute of the item that holds the text.
struct ListKeys {
    const char* list;
    const char* item;
    const char* attribute = nullptr;
};

// A screen type's choice of which of its control slots are shown, in display
// order: the XML form has a count element and one element per position
// (numbered from 0); the archive form has the count and then the slots, all
// 32-bit integers.
struct SlotListKeys {
    const char* countName;   // "NumRadioButtons"
    const char* itemPrefix;  // "Radio": the elements are "Radio0", "Radio1", ...
    std::int32_t capacity;   // how many slots the type has
};

// The words an integer field shows as in XML. A number is accepted wherever
// a word is, and a value without a word is written as its number.
struct FieldWord {
    std::int32_t value;
    const char* word;
};
struct FieldWords {
    const FieldWord* words;
    std::size_t count;
    std::int32_t whenMissing;  // what a record gets when XML leaves the field out

    std::string WordOf(std::int32_t value) const;
    std::int32_t ValueOf(const std::string& word) const;
};

}  // namespace nb
