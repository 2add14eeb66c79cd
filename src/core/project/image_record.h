#pragma once
// The project's image table: banner and body images that screens name.
#include <cstdint>
#include <string>
#include <vector>

#include "core/archive/serializable.h"

namespace nb {

enum ImageKind : std::int32_t {
    kImageTopBanner = 1,
    kImageSideBanner = 2,
    kImageBody = 3,
    kImageBodyFill = 4,  // a body image that fills the screen
};

class CImageInfo : public CSerializable {
public:
    std::string name;        // matched without regard to case
    std::string storedPath;  // design-time path; only its file name is used
    std::int32_t kind = 0;

    // The file in the session folder that holds the image: the part of the
    // stored path after its last backslash.
    std::string FileName() const;

    // Archive form (no version, class schema 0): name, stored path, kind.
    const char* ClassName() const override { return "CImageInfo"; }
    std::uint16_t Schema() const override { return 0; }
    void Read(CArchiveReader& reader) override;
    void Write(CArchiveWriter& writer) const override;

    bool operator==(const CImageInfo& other) const {
        return name == other.name && storedPath == other.storedPath && kind == other.kind;
    }
    bool operator!=(const CImageInfo& other) const { return !(*this == other); }
};

// The first entry whose name matches without regard to case and whose kind
// matches exactly; nullptr when there is none.
const CImageInfo* FindImage(const std::vector<CImageInfo>& images, const std::string& name, std::int32_t kind);

}  // namespace nb
