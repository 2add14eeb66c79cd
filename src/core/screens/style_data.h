#pragma once
// The look of one screen: colours or system colours, fonts, banner and body
// images, separator lines, the header text position, the margins of the
// control area for each banner kind, and the screen size. Every screen keeps
// its own style record, written in place inside the screen.
#include <array>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/archive/serializable.h"

namespace nb {

// Positions in CStyleData::colours; each value is a COLORREF (0x00BBGGRR).
enum StyleColour {
    kColourTopBannerBackground = 0,  // TBBG
    kColourBodyBackground,           // BDYBG
    kColourFooterBackground,         // FTBG
    kColourHeaderText,               // TBTXT
    kColourBodyText,                 // BDYTXT
    kColourControlBackground,        // CBG
    kColour3DFace,                   // C3DFACE
    kColour3DHighlight,              // C3DHLT
    kColour3DLight,                  // C3DLIT
    kColour3DShadow,                 // C3DSH
    kColourButtonText,               // CBTNTXT
    kColourControlText,              // CTEXT
    kColourDisabledText,             // CDISTXT
    kColourProgressFill,             // CPRGRS
    kColour3DDarkShadow,             // C3DSHDK
    kStyleColourCount
};

// Positions in CStyleData::fonts.
enum StyleFont { kFontTitle = 0, kFontSubtitle, kFontHeadingText, kFontBodyText, kFontControls, kStyleFontCount };

// The banner kind an offsets record applies to. The numbering differs from
// the screen's banner style (0 none, 1 side, 2 top).
enum ControlAreaBannerKind {
    kOffsetsForTopBanner = 0,
    kOffsetsForSideBanner = 1,
    kOffsetsForNoBanner = 2,
    kOffsetsKindCount
};

class CQBFont : public Serializable {
public:
    static constexpr const char* kClassName = "CQBFont";

    const char* ClassName() const override { return kClassName; }
    // Archive: version (1, ignored when read), height, weight, italic,
    // underline, strike-out and character set (one byte each), face name,
    // anti-alias.
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    // `FontData`; every child is optional and a missing one keeps its value.
    void ReadXml(const pugi::xml_node& fontElement);
    pugi::xml_node WriteXml(pugi::xml_node parent) const;

    bool operator==(const CQBFont& other) const;

    std::int32_t height = -16;  // logical units
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::string faceName = "Arial";
    std::int32_t antiAlias = 1;
};

// Margins of the control area inside the screen body, for one banner kind.
class CStyleControlAreaOffsets : public Serializable {
public:
    static constexpr const char* kClassName = "CStyleControlAreaOffsets";

    CStyleControlAreaOffsets() = default;
    explicit CStyleControlAreaOffsets(std::int32_t bannerKind) : bannerKind(bannerKind) {}

    const char* ClassName() const override { return kClassName; }
    // Archive: version (1, ignored when read), TP, L, T, R, B.
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    // `CAOff`: reads the margins `L`, `T`, `R`, `B` (each optional); `TP`
    // chooses the record and is the style's business (CStyleData::ReadXml).
    void ReadMarginsXml(const pugi::xml_node& offsetsElement);
    pugi::xml_node WriteXml(pugi::xml_node parent) const;

    bool operator==(const CStyleControlAreaOffsets& other) const;

    std::int32_t bannerKind = kOffsetsForTopBanner;  // TP
    std::int32_t left = 0;                           // added inside the body
    std::int32_t top = 0;
    std::int32_t right = 0;                          // taken off the body
    std::int32_t bottom = 0;
};

class CStyleData : public Serializable {
public:
    static constexpr const char* kClassName = "CStyleData";

    CStyleData();

    const char* ClassName() const override { return kClassName; }
    // Archive: version (1, ignored when read), customColours, the fifteen
    // colours, customFonts, the five fonts in place, the three image names,
    // bodyFill, headerSeparator, footerSeparator, the three offsets records in
    // place, headerTextX, headerTextY, screenWidth, screenHeight.
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    // `StyleData`; every child is optional and a missing one keeps the current
    // value. A colour element holds "RRGGBB" when its attribute `format` is
    // "hex", else a decimal COLORREF. `FontData` elements fill the fonts in
    // order; each `CAOff` goes to the record its `TP` names (0 to 2), and one
    // without a valid `TP` is ignored.
    void ReadXml(const pugi::xml_node& styleElement);
    // Colours that fit in RRGGBB are written in the hex form, others (flag
    // bits in the top byte) in decimal.
    pugi::xml_node WriteXml(pugi::xml_node parent) const;

    bool operator==(const CStyleData& other) const;

    std::int32_t customColours = 0;  // 1: use `colours`; 0: system colours
    std::array<std::uint32_t, kStyleColourCount> colours{};
    std::int32_t customFonts = 0;    // 1: use `fonts` when they can be created
    std::array<CQBFont, kStyleFontCount> fonts;
    std::string topBannerImage;      // image of kind 1
    std::string sideBannerImage;     // image of kind 2
    std::string bodyImage;           // image of kind 3, or 4 with bodyFill
    std::int32_t bodyFill = 0;       // 1: the body image also covers the footer
    std::int32_t headerSeparator = 0;
    std::int32_t footerSeparator = 0;
    std::array<CStyleControlAreaOffsets, kOffsetsKindCount> offsets;  // by banner kind (TP)
    std::int32_t headerTextX = 0;
    std::int32_t headerTextY = 0;
    std::int32_t screenWidth = 0;    // 0: the window's client width
    std::int32_t screenHeight = 0;   // 0: the window's client height
};

// The XML element name of a colour ("TBBG", "BDYBG", ...).
const char* StyleColourXmlName(int colour);

}  // namespace nb
