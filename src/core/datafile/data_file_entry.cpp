/*
 * Linear search by name without ASCII case; with duplicate names the earliest entry wins.
 */
#include "core/datafile/data_file_entry.h"

#include "core/text/strings.h"

namespace nb {

const DataFileEntry* FindDataFileEntry(const DataFileListing& listing, const std::string& name) {
    for (const DataFileEntry& entry : listing)
        if (EqualsNoCase(entry.name, name)) return &entry;
    return nullptr;
}

}  // namespace nb
