/*
 * Archive reading, writing and equality of CImageInfo, the table of project.xml words for image
 * kinds, and lookup of an image by name and kind.
 */
#include "core/project/image_record.h"

#include <iterator>

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"
#include "core/text/strings.h"

namespace nb {

std::string CImageInfo::FileName() const { return FileNamePart(storedPath); }

namespace {

// Pairs each ImageKind with its project.xml word.
const FieldWord kImageKinds[] = {{kImageTopBanner, "top-banner"},
                                 {kImageSideBanner, "side-banner"},
                                 {kImageBody, "body"},
                                 {kImageBodyFill, "body-fill"}};

}  // namespace

const FieldWords kImageKindWords{kImageKinds, std::size(kImageKinds), kImageBody};

void CImageInfo::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void CImageInfo::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CImageInfo::operator==(const CImageInfo& other) const { return FieldsEqual(*this, other); }

// Linear search, so the earliest matching entry wins.
const CImageInfo* FindImage(const std::vector<CImageInfo>& images, const std::string& name, std::int32_t kind) {
    for (const CImageInfo& image : images)
        if (image.kind == kind && EqualsNoCase(image.name, name)) return &image;
    return nullptr;
}

}  // namespace nb
