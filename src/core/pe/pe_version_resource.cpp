/*
 * Reads a PE file's version resource from a byte buffer. ReadHeaders checks the DOS and PE
 * signatures and collects the resource directory address and the section table.
 * FindVersionResource then walks the resource directory tree through type 16, the first name and
 * the first language down to a data entry. ReadPeVersionInfo parses the version tree found there.
 * Every read goes through BoundedBytes, which checks with Has before reading, and ReadNode keeps
 * each node inside its parent. Alignment in the version tree is counted from the resource's own
 * start, the `base` passed through every node function.
 */
#include "core/pe/pe_version_resource.h"

#include <cstdio>
#include <initializer_list>

namespace nb {

namespace {

// Type id matched at the top level of the resource directory.
constexpr std::uint32_t kResourceTypeVersion = 16;
// Must open the fixed file information that forms the root node's value.
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

// Bounded little-endian reads over the file.
class BoundedBytes {
public:
    explicit BoundedBytes(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // Subtracts from the size instead of adding offset and size, so a huge offset cannot wrap
    // around. With 100 bytes, Has(96, 4) is true, Has(97, 4) is false, and Has(SIZE_MAX, 1) is
    // false.
    bool Has(std::size_t offset, std::size_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    // Does no bounds check of its own, so callers must have called Has first.
    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    std::uint32_t U32(std::size_t offset) const {
        return static_cast<std::uint32_t>(U16(offset)) | static_cast<std::uint32_t>(U16(offset + 2)) << 16;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
};

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawOffset = 0;
    std::uint32_t rawSize = 0;
};

// Where the headers put the resource directory and how addresses map to the file.
struct Image {
    std::vector<Section> sections;
    std::uint32_t resourceRva = 0;

    // Takes the first section whose raw data holds the address. For a section at 0x1000 with raw
    // offset 0x400 and raw size 0x200, rva 0x1010 maps to 0x410. Rva 0x1200 fails even when the
    // virtual size is larger, because that part has no bytes in the file.
    bool FileOffset(std::uint32_t rva, std::size_t& offset) const {
        for (const Section& s : sections) {
            const std::uint32_t span = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
            if (rva >= s.virtualAddress && rva - s.virtualAddress < span && rva - s.virtualAddress < s.rawSize) {
                offset = static_cast<std::size_t>(s.rawOffset) + (rva - s.virtualAddress);
                return true;
            }
        }
        return false;
    }
};

bool ReadHeaders(const BoundedBytes& b, Image& image) {
    // 0x40 bytes cover the DOS header, whose field at 0x3C holds the PE header offset.
    if (!b.Has(0, 0x40) || b.U16(0) != 0x5A4D) return false;  // "MZ"
    const std::size_t pe = b.U32(0x3C);
    // 24 bytes hold the signature and the 20-byte file header; the section count is at +6 and the
    // optional header size at +20.
    if (!b.Has(pe, 24) || b.U32(pe) != 0x00004550) return false;  // "PE\0\0"
    const std::uint16_t sectionCount = b.U16(pe + 6);
    const std::uint16_t optionalSize = b.U16(pe + 20);
    const std::size_t optional = pe + 24;
    if (!b.Has(optional, optionalSize) || optionalSize < 2) return false;
    const std::uint16_t magic = b.U16(optional);
    // Data directories start 96 bytes into a PE32 optional header and 112 bytes into a PE32+ one.
    // The magic is checked on the next line, before `directories` is used.
    const std::size_t directories = optional + (magic == 0x20B ? 112 : 96);
    if (magic != 0x10B && magic != 0x20B) return false;
    // The resource table is data directory 2, and each directory is 8 bytes: RVA, then size.
    const std::size_t resourceEntry = directories + 2 * 8;
    if (resourceEntry + 8 > optional + optionalSize) return false;
    image.resourceRva = b.U32(resourceEntry);
    // Section headers follow the optional header at 40 bytes each. VirtualSize is at +8,
    // VirtualAddress at +12, SizeOfRawData at +16 and PointerToRawData at +20.
    const std::size_t table = optional + optionalSize;
    if (!b.Has(table, static_cast<std::size_t>(sectionCount) * 40)) return false;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::size_t s = table + i * 40;
        image.sections.push_back({b.U32(s + 12), b.U32(s + 8), b.U32(s + 20), b.U32(s + 16)});
    }
    return image.resourceRva != 0;
}

// The first entry of a resource directory with that id (any entry when `id`
// is 0): what it points to, relative to the resource root.
bool DirectoryEntry(const BoundedBytes& b, std::size_t directory, std::uint32_t id, std::uint32_t& target) {
    if (!b.Has(directory, 16)) return false;
    // Counts named entries plus id entries; the 8-byte entries follow the 16-byte header. A named
    // entry's first dword has its high bit set, so it cannot equal a small id such as 16.
    const std::size_t count = static_cast<std::size_t>(b.U16(directory + 12)) + b.U16(directory + 14);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directory + 16 + i * 8;
        if (!b.Has(entry, 8)) return false;
        if (id != 0 && b.U32(entry) != id) continue;
        // The high bit marks a subdirectory; the remaining bits are an offset from the resource
        // root.
        target = b.U32(entry + 4);
        return true;
    }
    return false;
}

// Type, then the first name, then the first language, whose entry is the
// data entry (address and size of the resource).
bool FindVersionResource(const BoundedBytes& b, const Image& image, std::size_t& offset, std::size_t& size) {
    constexpr std::uint32_t kSubdirectory = 0x80000000u;
    std::size_t root = 0;
    if (!image.FileOffset(image.resourceRva, root)) return false;
    std::size_t directory = root;
    std::uint32_t next = 0;
    // The first two levels must lead to subdirectories: type 16, then any name.
    for (const std::uint32_t id : {kResourceTypeVersion, std::uint32_t{0}}) {
        if (!DirectoryEntry(b, directory, id, next) || !(next & kSubdirectory)) return false;
        directory = root + (next & ~kSubdirectory);
    }
    // The third level (language) must lead to a data entry, not to another subdirectory.
    if (!DirectoryEntry(b, directory, 0, next) || (next & kSubdirectory)) return false;
    const std::size_t dataEntry = root + next;
    // A data entry holds an RVA, mapped through the sections, and a size. Directory offsets, by
    // contrast, are relative to the root.
    if (!b.Has(dataEntry, 8) || !image.FileOffset(b.U32(dataEntry), offset)) return false;
    size = b.U32(dataEntry + 4);
    return b.Has(offset, size);
}

// One node of the version tree: length, value length, type, UTF-16 key,
// padding to 4, value, padding to 4, children.
struct VersionNode {
    std::size_t start = 0;
    std::size_t end = 0;  // start + length
    std::uint16_t valueLength = 0;
    std::uint16_t type = 0;
    std::string key;  // the ASCII part of the key
    std::size_t value = 0;
    std::size_t children = 0;
};

// Rounds up to a multiple of 4 counted from base. With base 0x1002 and offset 0x100B: (9 + 3) & ~3
// = 12, giving 0x100E. Needs offset >= base.
std::size_t Align4(std::size_t offset, std::size_t base) { return base + ((offset - base + 3) & ~std::size_t{3}); }

bool ReadNode(const BoundedBytes& b, std::size_t start, std::size_t limit, std::size_t base, VersionNode& node) {
    // `limit` is the parent's end, so a child cannot reach past its parent.
    if (start + 6 > limit || !b.Has(start, 6)) return false;
    node = VersionNode{};
    node.start = start;
    const std::uint16_t length = b.U16(start);
    node.end = start + length;
    // A length below 6 cannot hold the header.
    if (length < 6 || node.end > limit) return false;
    node.valueLength = b.U16(start + 2);
    node.type = b.U16(start + 4);
    std::size_t p = start + 6;
    // The key must be terminated before the node's end, or the node is rejected. Units of 0x80 and
    // above become '?'.
    for (;; p += 2) {
        if (p + 2 > node.end) return false;
        const std::uint16_t c = b.U16(p);
        if (c == 0) break;
        node.key += c < 0x80 ? static_cast<char>(c) : '?';
    }
    node.value = Align4(p + 2, base);
    // Text values count UTF-16 units, binary values bytes.
    const std::size_t valueBytes = node.type == 1 ? std::size_t{node.valueLength} * 2 : node.valueLength;
    node.children = Align4(node.value + valueBytes, base);
    // Clamping keeps a value length that claims too much from pointing past the node. Children
    // then start at the end, and none are read.
    if (node.value > node.end) node.value = node.end;
    if (node.children > node.end) node.children = node.end;
    return true;
}

// Visits children in order until `visit` returns false or a child fails to read. A node after a
// malformed one is never reached.
template <typename Visit>
void ForEachChild(const BoundedBytes& b, const VersionNode& parent, std::size_t base, Visit visit) {
    std::size_t p = parent.children;
    VersionNode child;
    while (ReadNode(b, p, parent.end, base, child)) {
        if (!visit(child)) return;
        const std::size_t next = Align4(child.end, base);
        // Ends the walk if the next position would not move forward.
        if (next <= p) return;
        p = next;
    }
}

// Stops at end or at a zero unit. Units below 0x100 are kept as one char each; others become '?'.
std::string Utf16Text(const BoundedBytes& b, std::size_t offset, std::size_t end) {
    std::string text;
    for (std::size_t p = offset; p + 2 <= end; p += 2) {
        const std::uint16_t c = b.U16(p);
        if (c == 0) break;
        text += c < 0x100 ? static_cast<char>(c) : '?';
    }
    return text;
}

// Gives the first Translation under VarFileInfo as 8 lowercase hex digits, language then code
// page, or empty when there is none. Units 0x0409 and 0x04B0 give "040904b0". The outer visitor
// returns key.empty(), so the search stops once a key is found.
std::string TranslationKey(const BoundedBytes& b, const VersionNode& root, std::size_t base) {
    std::string key;
    ForEachChild(b, root, base, [&](const VersionNode& info) {
        if (info.key != "VarFileInfo") return true;
        ForEachChild(b, info, base, [&](const VersionNode& var) {
            // Needs 4 value bytes that lie inside the node and are covered by the declared value
            // length.
            if (var.key == "Translation" && var.value + 4 <= var.end && var.valueLength >= 4) {
                char text[9];
                std::snprintf(text, sizeof text, "%04x%04x", b.U16(var.value), b.U16(var.value + 2));
                key = text;
                return false;
            }
            return true;
        });
        return key.empty();
    });
    return key;
}

// Folds only ASCII A–Z, so a table key such as "040904B0" matches the lowercase key TranslationKey
// builds.
bool SameHex(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool ReadPeVersionInfo(const std::vector<std::uint8_t>& file, PeVersionInfo& info) {
    // Reset first, so a false return leaves both strings empty.
    info = PeVersionInfo{};
    const BoundedBytes b(file);
    Image image;
    std::size_t offset = 0;
    std::size_t size = 0;
    if (!ReadHeaders(b, image) || !FindVersionResource(b, image, offset, size)) return false;
    VersionNode root;
    // The root is bounded by the resource's size, and the resource start serves as the alignment
    // base.
    if (!ReadNode(b, offset, offset + size, offset, root) || root.key != "VS_VERSION_INFO") return false;
    if (root.valueLength < 52 || root.value + 52 > root.end || b.U32(root.value) != kFixedFileInfoSignature)
        return false;
    const std::uint32_t ms = b.U32(root.value + 8);
    const std::uint32_t ls = b.U32(root.value + 12);
    char version[64];
    std::snprintf(version, sizeof version, "%u.%u.%u.%u", ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF);
    info.fileVersion = version;

    // The strings of the first translation, or of the first table when the
    // file lists no translation.
    const std::string wanted = TranslationKey(b, root, offset);
    // Returns !found, so a later StringFileInfo is searched only when no table in the earlier one
    // matched. With an empty `wanted` the first table is taken. A missing PrivateBuild leaves
    // privateBuild empty and still returns true.
    ForEachChild(b, root, offset, [&](const VersionNode& stringInfo) {
        if (stringInfo.key != "StringFileInfo") return true;
        bool found = false;
        ForEachChild(b, stringInfo, offset, [&](const VersionNode& table) {
            if (!wanted.empty() && !SameHex(table.key, wanted)) return true;
            found = true;
            ForEachChild(b, table, offset, [&](const VersionNode& entry) {
                if (entry.key != "PrivateBuild") return true;
                info.privateBuild = Utf16Text(b, entry.value, entry.end);
                return false;
            });
            return false;
        });
        return !found;
    });
    return true;
}

}  // namespace nb
