#include "core/project/image_record.h"

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/text/strings.h"

namespace nb {

std::string CImageInfo::FileName() const { return FileNamePart(storedPath); }

void CImageInfo::Read(CArchiveReader& reader) {
    name = reader.ReadString();
    storedPath = reader.ReadString();
    kind = reader.ReadInt32();
}

void CImageInfo::Write(CArchiveWriter& writer) const {
    writer.WriteString(name);
    writer.WriteString(storedPath);
    writer.WriteInt32(kind);
}

const CImageInfo* FindImage(const std::vector<CImageInfo>& images, const std::string& name, std::int32_t kind) {
    for (const CImageInfo& image : images)
        if (image.kind == kind && EqualsNoCase(image.name, name)) return &image;
    return nullptr;
}

}  // namespace nb
