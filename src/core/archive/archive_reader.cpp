/*
 * Decodes a little-endian byte buffer into numbers, strings and shared objects, and throws
 * ArchiveException at the first item that cannot be read or makes no sense. Every primitive read
 * goes through Take, which checks bounds and adds the bytes to a running total that CountMade
 * keeps under a limit. Class descriptions and objects share one numbering table. ReadCheckedObject
 * decodes each tag, ReadClassDescription and ReadNewObject append entries to the table, and
 * FindReadObject resolves back-references against it. ObjectScope keeps the nesting depth and the
 * current schema in step with the object whose Read() is running.
 */
#include "core/archive/archive_reader.h"

#include <utility>

#include "core/archive/archive_format.h"
#include "core/archive/utf16_to_code_page.h"

namespace nb {

using namespace archive_format;

namespace {

// Low byte first: the bytes 0x34 0x12 give 0x1234.
std::uint16_t WordAt(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Little-endian like WordAt, so the first byte is the least significant.
std::uint32_t UInt32At(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Keeps the object depth and the schema of the enclosing object right even
// when a nested read throws.
class ObjectScope {
public:
    // Saves the enclosing schema for the destructor, raises the depth that ReadNewObject checks,
    // and makes the object's stored schema the value ObjectSchema() returns.
    ObjectScope(std::size_t& depth, std::uint16_t& schema, std::uint16_t objectSchema)
        : m_depth(depth), m_schema(schema), m_outerSchema(schema) {
        ++m_depth;
        m_schema = objectSchema;
    }
    // Runs both on a normal return and when the object's Read() throws, so depth and schema never
    // stay at the inner object's values.
    ~ObjectScope() {
        --m_depth;
        m_schema = m_outerSchema;
    }
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;

private:
    std::size_t& m_depth;
    std::uint16_t& m_schema;
    std::uint16_t m_outerSchema;
};

}  // namespace

// A null buffer is treated as empty, so Remaining() is 0 and the first read throws. m_numbered
// starts with one empty slot so that the first class or object gets number 1, the same number the
// writer gives it.
ArchiveReader::ArchiveReader(const std::uint8_t* data, std::size_t size, const ClassRegistry& registry)
    : m_data(data), m_size(data ? size : 0), m_registry(registry), m_numbered(1),
      m_utf16Converter(&ConvertUtf16ToCodePage) {}

ArchiveReader::ArchiveReader(const std::vector<std::uint8_t>& bytes, const ClassRegistry& registry)
    : ArchiveReader(bytes.data(), bytes.size(), registry) {}

void ArchiveReader::SetUtf16Converter(Utf16Converter converter) {
    // Passing null restores the default converter, so m_utf16Converter is never a null pointer
    // that ReadUtf16Chars would call.
    m_utf16Converter = converter ? converter : &ConvertUtf16ToCodePage;
}

// The bounds check and the counting both happen before the offset moves. A throw therefore reports
// the offset where the short read began. Example: asking for 4 bytes with 3 left throws at the
// current offset.
const std::uint8_t* ArchiveReader::Take(std::size_t byteCount) {
    if (byteCount > Remaining()) {
        throw ArchiveException("unexpected end of archive: " + std::to_string(byteCount) + " bytes needed, " +
                                    std::to_string(Remaining()) + " left",
                                m_offset);
    }
    CountMade(byteCount, m_offset);
    const std::uint8_t* bytes = m_data + m_offset;
    m_offset += byteCount;
    return bytes;
}

void ArchiveReader::CountMade(std::uint64_t bytes, std::size_t itemOffset) {
    // No subtraction here can wrap. The first test catches a limit lowered below what is already
    // counted, and the second compares against the room left. Example: with a limit of 100 and 90
    // counted, adding 20 throws because 20 > 10, while adding 10 fits and brings the total to 100.
    if (m_madeBytes > m_maxMadeBytes || bytes > m_maxMadeBytes - m_madeBytes) {
        throw ArchiveException("the archive makes more than " + std::to_string(m_maxMadeBytes) +
                                    " bytes in memory (counting the copies its back-references ask for)",
                                itemOffset);
    }
    m_madeBytes += bytes;
}

void ArchiveReader::RequireRoomFor(std::uint64_t count, std::size_t bytesEach, std::size_t itemOffset) const {
    // Divides instead of multiplying, so a huge count cannot overflow; bytesEach must not be zero.
    // Example: with 1500 bytes left and 2 bytes each, at most 750 items fit, so a count of 1000
    // throws.
    if (count > Remaining() / bytesEach) {
        throw ArchiveException("count or length " + std::to_string(count) + " does not fit in the " +
                                    std::to_string(Remaining()) + " bytes left",
                                itemOffset);
    }
}

std::uint8_t ArchiveReader::ReadByte() {
    return *Take(1);
}

std::uint16_t ArchiveReader::ReadWord() {
    return WordAt(Take(2));
}

std::uint32_t ArchiveReader::ReadUInt32() {
    return UInt32At(Take(4));
}

std::int32_t ArchiveReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}

bool ArchiveReader::ReadFlag() {
    return ReadUInt32() != 0;
}

std::uint32_t ArchiveReader::ReadCount() {
    const std::uint16_t shortCount = ReadWord();
    // A short count equal to the marker means the real count follows as 32 bits; any other word is
    // the count itself.
    return shortCount == kThirtyTwoBitCountMarker ? ReadUInt32() : shortCount;
}

// Reads up to three steps: a byte, then a word after the long-length marker, then 32 bits after
// the 32-bit marker. The UTF-16 marker returns 0 with the flag set, and the caller must then read
// the real length with a second prefix.
std::uint32_t ArchiveReader::ReadLengthPrefix(bool& sawUtf16Marker) {
    sawUtf16Marker = false;
    const std::uint8_t byteLength = ReadByte();
    if (byteLength != kLongLengthMarker) {
        return byteLength;
    }
    const std::uint16_t wordLength = ReadWord();
    if (wordLength == kThirtyTwoBitLengthMarker) {
        return ReadUInt32();
    }
    if (wordLength == kUtf16StringMarker) {
        sawUtf16Marker = true;
        return 0;
    }
    return wordLength;
}

std::string ArchiveReader::ReadString() {
    // Kept so that a repeated-marker error points at the start of the string rather than at the
    // second prefix.
    const std::size_t stringOffset = m_offset;
    bool isUtf16 = false;
    std::uint32_t length = ReadLengthPrefix(isUtf16);
    if (!isUtf16) {
        return ReadNarrowChars(length);
    }
    // The UTF-16 marker is followed by an ordinary prefix giving the count of code units.
    bool markerRepeated = false;
    length = ReadLengthPrefix(markerRepeated);
    // A second marker where the length belongs is an archive error, not an empty string.
    if (markerRepeated) {
        throw ArchiveException("UTF-16 string marker repeated", stringOffset);
    }
    return ReadUtf16Chars(length);
}

std::string ArchiveReader::ReadNarrowChars(std::uint32_t length) {
    // Take bounds-checks and counts the bytes. The chars may include zero bytes, since the length
    // alone sets the string size.
    const std::uint8_t* chars = Take(length);
    return std::string(reinterpret_cast<const char*>(chars), length);
}

std::string ArchiveReader::ReadUtf16Chars(std::uint32_t length) {
    // Checks length * 2 against the bytes left before the u16string is built, so a huge declared
    // length fails without allocating. The check also keeps the size_t multiplication below within
    // Remaining().
    RequireRoomFor(length, sizeof(char16_t), m_offset);
    const std::uint8_t* bytes = Take(static_cast<std::size_t>(length) * sizeof(char16_t));
    std::u16string units(length, u'\0');
    for (std::uint32_t i = 0; i < length; ++i) {
        // Decodes each unit little-endian from its own pair of bytes.
        units[i] = static_cast<char16_t>(WordAt(bytes + 2 * static_cast<std::size_t>(i)));
    }
    std::string converted = m_utf16Converter(units);
    // Take already counted the raw units; the converted result is added on top of them.
    CountMade(converted.size(), m_offset);
    return converted;
}

std::vector<std::string> ArchiveReader::ReadStringList() {
    const std::size_t countOffset = m_offset;
    const std::uint32_t count = ReadCount();
    RequireRoomFor(count, 1, countOffset);  // every string has at least its one-byte prefix
    // Charges each list slot as a std::string before reserve allocates the slots. The product
    // cannot overflow 64 bits because count is 32-bit.
    CountMade(std::uint64_t{count} * sizeof(std::string), countOffset);
    std::vector<std::string> strings;
    strings.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        strings.push_back(ReadString());
    }
    return strings;
}

std::vector<std::uint8_t> ArchiveReader::ReadByteArray() {
    const std::uint32_t count = ReadCount();
    // Take checks the count against the buffer and counts it before the vector is built, so an
    // oversized count throws without allocating.
    const std::uint8_t* bytes = Take(count);
    return std::vector<std::uint8_t>(bytes, bytes + count);
}

std::shared_ptr<Serializable> ArchiveReader::ReadObject() {
    return ReadCheckedObject(nullptr);
}

std::vector<std::shared_ptr<Serializable>> ArchiveReader::ReadObjectList() {
    return ReadObjectListOf<Serializable>();
}

std::shared_ptr<Serializable> ArchiveReader::ReadCheckedObject(ClassCheck accepts) {
    // Kept so that errors from any later step of this object point at its tag.
    const std::size_t tagOffset = m_offset;
    const std::uint16_t tag = ReadWord();
    // The null tag returns null without consulting accepts.
    if (tag == kNullObjectTag) {
        return nullptr;
    }
    // A new class comes with its description first, which takes a number; the object itself is
    // numbered next.
    if (tag == kNewClassTag) {
        const std::uint32_t classNumber = ReadClassDescription(tagOffset);
        return ReadNewObject(classNumber, tagOffset, accepts);
    }

    bool namesClass = false;
    std::uint32_t number = 0;
    // Numbers too large for the 16-bit tag follow a big-tag word as 32 bits, with their own class
    // bit.
    if (tag == kBigTagFollows) {
        const std::uint32_t bigTag = ReadUInt32();
        namesClass = (bigTag & kBigClassTagBit) != 0;
        number = bigTag & ~kBigClassTagBit;
    } else {
        namesClass = (tag & kClassTagBit) != 0;
        number = tag & ~static_cast<std::uint32_t>(kClassTagBit);
    }
    // A set class bit means a new object of a class already read; otherwise the number names an
    // object read earlier.
    return namesClass ? ReadNewObject(number, tagOffset, accepts) : FindReadObject(number, tagOffset, accepts);
}

void ArchiveReader::RememberNumbered(NumberedEntry entry, std::size_t tagOffset) {
    // The entry about to be pushed takes number size(), so every number stays at or below
    // kLargestNumber, the same bound that the writer's TakeNextNumber applies.
    if (m_numbered.size() > kLargestNumber) {
        throw ArchiveException("too many classes and objects", tagOffset);
    }
    m_numbered.push_back(std::move(entry));
}

std::uint32_t ArchiveReader::ReadClassDescription(std::size_t tagOffset) {
    // The description is charged its fixed cost before its name is read.
    CountMade(kMadeBytesPerObject, tagOffset);
    LoadedClass loaded;
    loaded.schema = ReadWord();
    const std::uint16_t nameLength = ReadWord();
    // The name length is a plain word rather than a string prefix, so a name holds at most 65535
    // bytes.
    loaded.name = ReadNarrowChars(nameLength);
    loaded.factory = m_registry.FindFactory(loaded.name);
    // An unknown name fails before it is numbered.
    if (!loaded.factory) {
        throw ArchiveException("unknown class " + Quoted(loaded.name), tagOffset);
    }
    RememberNumbered(std::move(loaded), tagOffset);
    return static_cast<std::uint32_t>(m_numbered.size() - 1);
}

std::shared_ptr<Serializable> ArchiveReader::ReadNewObject(std::uint32_t classNumber, std::size_t tagOffset,
                                                           ClassCheck accepts) {
    // The number must be in range and must name a class. An object number here is as much an error
    // as one never read.
    const LoadedClass* loaded =
        classNumber < m_numbered.size() ? std::get_if<LoadedClass>(&m_numbered[classNumber]) : nullptr;
    if (!loaded) {
        throw ArchiveException("object tag names class number " + std::to_string(classNumber) +
                                    ", which is not a class read so far",
                                tagOffset);
    }
    // Taken before the object's own fixed cost, so that `made` below includes that cost.
    const std::uint64_t madeBefore = m_madeBytes;
    CountMade(kMadeBytesPerObject, tagOffset);
    std::shared_ptr<Serializable> object(loaded->factory());
    if (!object) {
        throw ArchiveException("class " + Quoted(loaded->name) + " could not be created", tagOffset);
    }
    // The class is checked right after construction, before any field is read, so an object of the
    // wrong class never runs its Read().
    if (accepts && !accepts(*object)) {
        throw ArchiveException("object of class " + Quoted(loaded->name) + " where another class was expected",
                               tagOffset);
    }
    // Depth counts the objects whose Read() is running. With a limit of 256, objects at depths 0
    // through 255 pass and the next one throws; a limit of 0 rejects every object.
    if (m_objectDepth >= m_maxObjectDepth) {
        throw ArchiveException("objects nested deeper than " + std::to_string(m_maxObjectDepth), tagOffset);
    }
    const std::uint16_t schema = loaded->schema;
    // Numbered before its fields, so objects inside it get the numbers after it
    // and may refer back to it.
    RememberNumbered(LoadedObject{object, false, madeBefore}, tagOffset);
    // An index is kept instead of a reference because nested reads push to m_numbered and may
    // reallocate it; the entry is looked up again after Read() for the same reason.
    const std::size_t objectNumber = m_numbered.size() - 1;
    {
        ObjectScope scope(m_objectDepth, m_objectSchema, schema);
        object->Read(*this);
    }
    LoadedObject& finished = std::get<LoadedObject>(m_numbered[objectNumber]);
    finished.finished = true;
    // Includes everything that nested objects and their back-references made, which is what each
    // later reference to this object is charged.
    finished.made = m_madeBytes - madeBefore;
    return object;
}

std::shared_ptr<Serializable> ArchiveReader::FindReadObject(std::uint32_t objectNumber, std::size_t tagOffset,
                                                            ClassCheck accepts) {
    const LoadedObject* found =
        objectNumber < m_numbered.size() ? std::get_if<LoadedObject>(&m_numbered[objectNumber]) : nullptr;
    if (!found) {
        throw ArchiveException("reference to number " + std::to_string(objectNumber) +
                                    ", which is not an object read so far",
                                tagOffset);
    }
    // An unfinished entry is the object itself or one that contains it, because its Read() has not
    // returned.
    if (!found->finished && !m_allowReferencesToUnfinishedObjects) {
        throw ArchiveException("reference to object " + std::to_string(objectNumber) +
                                    ", which is still being read (a cycle)",
                                tagOffset);
    }
    // References go through the class check too. Once past it, each reference is charged below: an
    // object that made 500 bytes adds 500 per reference.
    if (accepts && !accepts(*found->object)) {
        throw ArchiveException("reference to an object of class " + Quoted(found->object->ClassName() ? found->object->ClassName() : "") +
                                    " where another class was expected",
                                tagOffset);
    }
    // The owner may keep a copy: the reference costs what the object made
    // (so far, for one still being read).
    CountMade(found->finished ? found->made : m_madeBytes - found->madeBefore, tagOffset);
    // Returns the same shared_ptr as the first read, so all holders share one object.
    return found->object;
}

}  // namespace nb
