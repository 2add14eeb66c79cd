#include "core/records/archive_fields.h"

namespace nb {

void ArchiveFieldWriter::Slots(const SlotListKeys&, const std::vector<std::int32_t>& slots) {
    m_writer.WriteInt32(static_cast<std::int32_t>(slots.size()));
    for (std::int32_t slot : slots) m_writer.WriteInt32(slot);
}

void ArchiveFieldReader::Slots(const SlotListKeys&, std::vector<std::int32_t>& slots) {
    const std::int32_t count = m_reader.ReadInt32();
    slots.clear();
    // No reserve from the count: a count larger than the bytes left ends in
    // an archive error at the first missing integer, not in a huge allocation.
    for (std::int32_t i = 0; i < count; ++i) slots.push_back(m_reader.ReadInt32());
}

}  // namespace nb
