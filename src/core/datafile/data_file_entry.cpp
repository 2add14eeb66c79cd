#include "core/datafile/data_file_entry.h"

#include "core/text/strings.h"

namespace nb {

const CDataFileEntry* FindDataFileEntry(const CDataFileListing& listing, const std::string& name) {
    for (const CDataFileEntry& entry : listing)
        if (EqualsNoCase(entry.name, name)) return &entry;
    return nullptr;
}

}  // namespace nb
