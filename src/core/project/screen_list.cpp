#include "core/project/screen_list.h"

#include <cstring>

#include "core/project/record_lists.h"

namespace nb {

namespace {

std::vector<std::uint8_t> ArchiveForm(const CSerializable& object) {
    CArchiveWriter writer;
    object.Write(writer);
    return writer.TakeBytes();
}

}  // namespace

void CScreenListData::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    name = reader.ReadString();
    expanded = reader.ReadInt32();
    screens.clear();
    for (auto& screen : reader.ReadObjectList())
        if (screen) screens.push_back(std::move(screen));
}

void CScreenListData::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    writer.WriteString(name);
    writer.WriteInt32(expanded);
    writer.WriteObjectList(screens);
}

bool CScreenListData::operator==(const CScreenListData& other) const {
    if (name != other.name || expanded != other.expanded || screens.size() != other.screens.size()) return false;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (!SameArchiveForm(screens[i].get(), other.screens[i].get())) return false;
    return true;
}

bool SameArchiveForm(const CSerializable* a, const CSerializable* b) {
    if (!a || !b) return a == b;
    if (a == b) return true;
    const char* nameA = a->ClassName();
    const char* nameB = b->ClassName();
    if (!nameA || !nameB || std::strcmp(nameA, nameB) != 0 || a->Schema() != b->Schema()) return false;
    return ArchiveForm(*a) == ArchiveForm(*b);
}

}  // namespace nb
