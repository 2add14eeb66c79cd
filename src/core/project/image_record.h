#pragma once
// The project's image table: banner and body images that screens name.
#include <cstdint>
#include <string>
#include <vector>

#include "core/archive/serializable.h"
#include "core/records/field_keys.h"

namespace nb {

enum ImageKind : std::int32_t {
    kImageTopBanner = 1,
    kImageSideBanner = 2,
    kImageBody = 3,
    kImageBodyFill = 4,  // a body image that fills the screen
};

extern const FieldWords kImageKindWords;  // "top-banner", "side-banner", "body", "body-fill"

class CImageInfo : public Serializable {
public:
    std::string name;        // matched without regard to case
    std::string storedPath;  // design-time path; only its file name is used
    std::int32_t kind = 0;

    // The file in the session folder that holds the image: the part of the
    // stored path after its last backslash.
    std::string FileName() const;

    // Archive order, no version (class schema 0). A kind left out of
    // project.xml is a body image.
    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Text("name", record.name, XmlRule::Required);
        visitor.Text("file", record.storedPath, XmlRule::Required);
        visitor.Choice("kind", record.kind, kImageKindWords);
    }

    const char* ClassName() const override { return "CImageInfo"; }
    std::uint16_t Schema() const override { return 0; }
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    bool operator==(const CImageInfo& other) const;
    bool operator!=(const CImageInfo& other) const { return !(*this == other); }
};

// The first entry whose name matches without regard to case and whose kind
// matches exactly; nullptr when there is none.
const CImageInfo* FindImage(const std::vector<CImageInfo>& images, const std::string& name, std::int32_t kind);

}  // namespace nb
