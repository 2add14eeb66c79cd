/*
 * Compares two records by what they store: first the pointers, then class name and schema, and
 * last the bytes each one writes into a new ArchiveWriter.
 */
#include "core/records/same_archive_form.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/archive/archive_writer.h"

namespace nb {

namespace {

std::vector<std::uint8_t> ArchiveForm(const Serializable& object) {
    ArchiveWriter writer;
    object.Write(writer);
    return writer.TakeBytes();
}

}  // namespace

bool SameArchiveForm(const Serializable* a, const Serializable* b) {
    if (!a || !b) return a == b;
    if (a == b) return true;
    const char* nameA = a->ClassName();
    const char* nameB = b->ClassName();
    // A missing class name on either side counts as different, even when both names are missing.
    if (!nameA || !nameB || std::strcmp(nameA, nameB) != 0 || a->Schema() != b->Schema()) return false;
    return ArchiveForm(*a) == ArchiveForm(*b);
}

}  // namespace nb
