#pragma once
// Object lists of value records. The project keeps its records by value in
// vectors; in the archive they are object lists, each object tagged with its
// class. These helpers turn one into the other.
#include <cstdint>
#include <vector>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"

namespace nb {

// Reads an object list whose objects must all be `Record`s (or derived from
// it; a derived object is kept as its `Record` part). Another class is an
// archive error. A "no object" entry holds nothing and is dropped. An object
// named twice (a back-reference) becomes two equal copies; the reader counts
// every copy against what a load may make.
template <class Record>
std::vector<Record> ReadRecordList(ArchiveReader& reader) {
    std::vector<Record> records;
    for (const auto& object : reader.ReadObjectListOf<Record>()) {
        if (object) records.push_back(*object);
    }
    return records;
}

// Writes the records as an object list. The writer knows objects by their
// address, so the records must stay where they are until the writer is done
// (never pass a temporary vector).
template <class Record>
void WriteRecordList(ArchiveWriter& writer, const std::vector<Record>& records) {
    writer.WriteCount(records.size());
    for (const Record& record : records) writer.WriteObject(&record);
}

// Most records start with a version integer that is written as 1 and not
// looked at when read.
constexpr std::int32_t kRecordVersion = 1;

inline void SkipRecordVersion(ArchiveReader& reader) { (void)reader.ReadInt32(); }
inline void WriteRecordVersion(ArchiveWriter& writer) { writer.WriteInt32(kRecordVersion); }

}  // namespace nb
