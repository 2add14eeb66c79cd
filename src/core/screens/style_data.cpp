/*
 * Stores a screen style, meaning its colours, fonts, images, separators, control-area offsets and
 * screen size, in both the binary archive and XML, and compares two styles field by field.
 * CStyleData owns fixed arrays of colours, CQBFont records and CStyleControlAreaOffsets records,
 * and passes each record its own part of the stream or element. Archive Read and Write go through
 * the same fields in the same order with no names or counts, so a change to one must be matched in
 * the other. The XML reader finds children by name and leaves a field unchanged when its element
 * is absent. It places fonts by position and offsets by their TP kind.
 */
#include "core/screens/style_data.h"

#include <cstdlib>
#include <cstring>

#include "core/project/xml_text.h"
#include "core/text/strings.h"

namespace nb {

namespace {

// Decimal COLORREF text: the integer rule of the XML forms over the unsigned
// 32-bit range; a negative number stands for its two's complement bits.
std::uint32_t ParseColourDecimal(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    // A sign with no digits after it, or text with no digits at all, gives 0.
    const bool negative = (*text == '-');
    if (*text == '+' || *text == '-') ++text;
    std::uint64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(*text - '0');
        // The magnitude saturates rather than wraps, so "4294967296" gives 0xFFFFFFFF. The 64-bit
        // magnitude cannot overflow, since it is at most that value before the next digit.
        if (magnitude > 0xFFFFFFFFull) magnitude = 0xFFFFFFFFull;
    }
    const auto value = static_cast<std::uint32_t>(magnitude);
    // Unsigned negation gives the two's complement bits: "-1" gives 0xFFFFFFFF and "-4294967295"
    // gives 1.
    return negative ? 0u - value : value;
}

// The table is indexed by colour number and shared by the reader, the writer and
// StyleColourXmlName. Its order fixes which element fills which entry of colours.
constexpr const char* kColourXmlNames[kStyleColourCount] = {
    "TBBG", "BDYBG", "FTBG", "TBTXT", "BDYTXT", "CBG", "C3DFACE", "C3DHLT",
    "C3DLIT", "C3DSH", "CBTNTXT", "CTEXT", "CDISTXT", "CPRGRS", "C3DSHDK"};

// COLORREF keeps red in the low byte; the hex form writes red first.
std::uint32_t SwapRedAndBlue(std::uint32_t rgb) {
    // Bytes 0 and 2 are swapped and the top byte is dropped, so 0x00332211 becomes 0x00112233.
    // Applying it twice gives back the low 24 bits.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

std::uint32_t ReadColourElement(const pugi::xml_node& element) {
    const char* text = element.text().get();
    if (std::strcmp(element.attribute("format").value(), "hex") == 0) {
        // The value is masked to 24 bits, so a hex element never carries a top byte. Text that is
        // not hex gives 0.
        const auto rrggbb = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 16) & 0xFFFFFF);
        return SwapRedAndBlue(rrggbb);
    }
    // Any format other than hex, including a missing attribute, is read as decimal.
    return ParseColourDecimal(text);
}

void WriteColourElement(pugi::xml_node parent, const char* name, std::uint32_t colour) {
    pugi::xml_node element = parent.append_child(name);
    // The hex reader keeps only 24 bits, so a colour with a top byte is written in decimal, which
    // ParseColourDecimal keeps whole. Red, 0x000000FF, is written as hex ff0000.
    if (colour <= 0xFFFFFF) {
        element.append_attribute("format").set_value("hex");
        element.text().set(Format("%.6x", static_cast<unsigned>(SwapRedAndBlue(colour))).c_str());
    } else {
        element.append_attribute("format").set_value("dec");
        element.text().set(Format("%u", static_cast<unsigned>(colour)).c_str());
    }
}

void ReadChildByte(const pugi::xml_node& parent, const char* name, std::uint8_t& value) {
    // The byte changes only when ReadChildInteger reports success. The read value is cut to its
    // low 8 bits, so 257 gives 1.
    std::int32_t wide = value;
    if (ReadChildInteger(parent, name, wide)) value = static_cast<std::uint8_t>(wide);
}

}  // namespace

const char* StyleColourXmlName(int colour) {
    // A number outside the table gets an empty name rather than an index past the end.
    return (colour >= 0 && colour < kStyleColourCount) ? kColourXmlNames[colour] : "";
}

// --- CQBFont ---

void CQBFont::Read(ArchiveReader& reader) {
    // The leading value is skipped here and written as 1 by Write. The fields after it must stay
    // in the same order as Write.
    reader.ReadInt32();
    height = reader.ReadInt32();
    weight = reader.ReadInt32();
    italic = reader.ReadByte();
    underline = reader.ReadByte();
    strikeOut = reader.ReadByte();
    charSet = reader.ReadByte();
    faceName = reader.ReadString();
    antiAlias = reader.ReadInt32();
}

void CQBFont::Write(ArchiveWriter& writer) const {
    writer.WriteInt32(1);
    writer.WriteInt32(height);
    writer.WriteInt32(weight);
    writer.WriteByte(italic);
    writer.WriteByte(underline);
    writer.WriteByte(strikeOut);
    writer.WriteByte(charSet);
    writer.WriteString(faceName);
    writer.WriteInt32(antiAlias);
}

void CQBFont::ReadXml(const pugi::xml_node& fontElement) {
    // A child that is absent leaves its field as it was, so a partial FontData updates only the
    // fields it names.
    ReadChildText(fontElement, "FontName", faceName);
    ReadChildByte(fontElement, "CharacterSet", charSet);
    ReadChildInteger(fontElement, "Height", height);
    ReadChildInteger(fontElement, "Weight", weight);
    ReadChildByte(fontElement, "Italic", italic);
    ReadChildByte(fontElement, "Underline", underline);
    ReadChildByte(fontElement, "StrikeOut", strikeOut);
    ReadChildInteger(fontElement, "AntiAlias", antiAlias);
}

pugi::xml_node CQBFont::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node element = parent.append_child("FontData");
    AppendTextElement(element, "FontName", faceName);
    AppendIntegerElement(element, "CharacterSet", charSet);
    AppendIntegerElement(element, "Height", height);
    AppendIntegerElement(element, "Weight", weight);
    AppendIntegerElement(element, "Italic", italic);
    AppendIntegerElement(element, "Underline", underline);
    AppendIntegerElement(element, "StrikeOut", strikeOut);
    AppendIntegerElement(element, "AntiAlias", antiAlias);
    return element;
}

bool CQBFont::operator==(const CQBFont& other) const {
    return height == other.height && weight == other.weight && italic == other.italic &&
           underline == other.underline && strikeOut == other.strikeOut && charSet == other.charSet &&
           faceName == other.faceName && antiAlias == other.antiAlias;
}

// --- CStyleControlAreaOffsets ---

void CStyleControlAreaOffsets::Read(ArchiveReader& reader) {
    // This skips the same kind of leading value that Write emits as 1.
    reader.ReadInt32();
    bannerKind = reader.ReadInt32();
    left = reader.ReadInt32();
    top = reader.ReadInt32();
    right = reader.ReadInt32();
    bottom = reader.ReadInt32();
}

void CStyleControlAreaOffsets::Write(ArchiveWriter& writer) const {
    writer.WriteInt32(1);
    writer.WriteInt32(bannerKind);
    writer.WriteInt32(left);
    writer.WriteInt32(top);
    writer.WriteInt32(right);
    writer.WriteInt32(bottom);
}

// Only the four margins are read here. CStyleData::ReadXml reads TP and uses it to pick the record
// before calling this.
void CStyleControlAreaOffsets::ReadMarginsXml(const pugi::xml_node& offsetsElement) {
    ReadChildInteger(offsetsElement, "L", left);
    ReadChildInteger(offsetsElement, "T", top);
    ReadChildInteger(offsetsElement, "R", right);
    ReadChildInteger(offsetsElement, "B", bottom);
}

pugi::xml_node CStyleControlAreaOffsets::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node element = parent.append_child("CAOff");
    AppendIntegerElement(element, "TP", bannerKind);
    AppendIntegerElement(element, "L", left);
    AppendIntegerElement(element, "T", top);
    AppendIntegerElement(element, "R", right);
    AppendIntegerElement(element, "B", bottom);
    return element;
}

bool CStyleControlAreaOffsets::operator==(const CStyleControlAreaOffsets& other) const {
    return bannerKind == other.bannerKind && left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom;
}

// --- CStyleData ---

CStyleData::CStyleData() {
    // Each record's bannerKind equals its index. That lets the TP written by WriteXml bring each
    // CAOff back to the same slot in ReadXml.
    for (int kind = 0; kind < kOffsetsKindCount; ++kind) offsets[kind].bannerKind = kind;
}

void CStyleData::Read(ArchiveReader& reader) {
    reader.ReadInt32();
    customColours = reader.ReadInt32();
    // The array sizes alone decide how many colours, fonts and offsets are read, since the stream
    // holds no counts.
    for (std::uint32_t& colour : colours) colour = reader.ReadUInt32();
    customFonts = reader.ReadInt32();
    for (CQBFont& font : fonts) font.Read(reader);
    topBannerImage = reader.ReadString();
    sideBannerImage = reader.ReadString();
    bodyImage = reader.ReadString();
    bodyFill = reader.ReadInt32();
    headerSeparator = reader.ReadInt32();
    footerSeparator = reader.ReadInt32();
    for (CStyleControlAreaOffsets& record : offsets) record.Read(reader);
    headerTextX = reader.ReadInt32();
    headerTextY = reader.ReadInt32();
    screenWidth = reader.ReadInt32();
    screenHeight = reader.ReadInt32();
}

void CStyleData::Write(ArchiveWriter& writer) const {
    writer.WriteInt32(1);
    writer.WriteInt32(customColours);
    for (std::uint32_t colour : colours) writer.WriteUInt32(colour);
    writer.WriteInt32(customFonts);
    for (const CQBFont& font : fonts) font.Write(writer);
    writer.WriteString(topBannerImage);
    writer.WriteString(sideBannerImage);
    writer.WriteString(bodyImage);
    writer.WriteInt32(bodyFill);
    writer.WriteInt32(headerSeparator);
    writer.WriteInt32(footerSeparator);
    for (const CStyleControlAreaOffsets& record : offsets) record.Write(writer);
    writer.WriteInt32(headerTextX);
    writer.WriteInt32(headerTextY);
    writer.WriteInt32(screenWidth);
    writer.WriteInt32(screenHeight);
}

void CStyleData::ReadXml(const pugi::xml_node& styleElement) {
    ReadChildInteger(styleElement, "CstClrs", customColours);
    for (int colour = 0; colour < kStyleColourCount; ++colour) {
        // A missing colour element keeps the current colour.
        if (const pugi::xml_node element = styleElement.child(kColourXmlNames[colour])) {
            colours[colour] = ReadColourElement(element);
        }
    }
    ReadChildText(styleElement, "TBIMG", topBannerImage);
    ReadChildText(styleElement, "SBIMG", sideBannerImage);
    ReadChildText(styleElement, "BDIMG", bodyImage);
    ReadChildInteger(styleElement, "BDFILL", bodyFill);
    ReadChildInteger(styleElement, "HDSEP", headerSeparator);
    ReadChildInteger(styleElement, "FTSEP", footerSeparator);
    ReadChildInteger(styleElement, "TBTXTX", headerTextX);
    ReadChildInteger(styleElement, "TBTXTY", headerTextY);
    ReadChildInteger(styleElement, "ScreenW", screenWidth);
    ReadChildInteger(styleElement, "ScreenH", screenHeight);
    ReadChildInteger(styleElement, "CstFnts", customFonts);

    std::size_t font = 0;
    for (const pugi::xml_node fontElement : styleElement.child("Fonts").children("FontData")) {
        // FontData elements beyond the array are ignored, and fewer elements leave the remaining
        // fonts unchanged.
        if (font == fonts.size()) break;
        fonts[font++].ReadXml(fontElement);
    }
    for (const pugi::xml_node offsetsElement : styleElement.children("CAOff")) {
        // When TP is missing, -1 stays and the range check skips the element. For a repeated kind
        // the last element wins.
        std::int32_t kind = -1;
        ReadChildInteger(offsetsElement, "TP", kind);
        if (kind < 0 || kind >= kOffsetsKindCount) continue;
        offsets[kind].bannerKind = kind;
        offsets[kind].ReadMarginsXml(offsetsElement);
    }
}

pugi::xml_node CStyleData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node element = parent.append_child("StyleData");
    AppendIntegerElement(element, "CstClrs", customColours);
    for (int colour = 0; colour < kStyleColourCount; ++colour) {
        // Every colour is written, whatever customColours holds.
        WriteColourElement(element, kColourXmlNames[colour], colours[colour]);
    }
    AppendTextElement(element, "TBIMG", topBannerImage);
    AppendTextElement(element, "SBIMG", sideBannerImage);
    AppendTextElement(element, "BDIMG", bodyImage);
    AppendIntegerElement(element, "BDFILL", bodyFill);
    AppendIntegerElement(element, "HDSEP", headerSeparator);
    AppendIntegerElement(element, "FTSEP", footerSeparator);
    AppendIntegerElement(element, "TBTXTX", headerTextX);
    AppendIntegerElement(element, "TBTXTY", headerTextY);
    AppendIntegerElement(element, "ScreenW", screenWidth);
    AppendIntegerElement(element, "ScreenH", screenHeight);
    AppendIntegerElement(element, "CstFnts", customFonts);
    pugi::xml_node fontsElement = element.append_child("Fonts");
    // Fonts go under a single Fonts element and offsets directly under StyleData, which is where
    // ReadXml looks for them.
    for (const CQBFont& font : fonts) font.WriteXml(fontsElement);
    for (const CStyleControlAreaOffsets& record : offsets) record.WriteXml(element);
    return element;
}

bool CStyleData::operator==(const CStyleData& other) const {
    // Every field that Write stores is compared, including each font and offsets record, so two
    // styles equal here write the same archive.
    return customColours == other.customColours && colours == other.colours && customFonts == other.customFonts &&
           fonts == other.fonts && topBannerImage == other.topBannerImage &&
           sideBannerImage == other.sideBannerImage && bodyImage == other.bodyImage && bodyFill == other.bodyFill &&
           headerSeparator == other.headerSeparator && footerSeparator == other.footerSeparator &&
           offsets == other.offsets && headerTextX == other.headerTextX && headerTextY == other.headerTextY &&
           screenWidth == other.screenWidth && screenHeight == other.screenHeight;
}

}  // namespace nb
