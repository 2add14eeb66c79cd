#include "core/archive/archive_reader.h"

#include <utility>

#include "core/archive/archive_format.h"
#include "core/archive/utf16_to_code_page.h"

namespace nb {

using namespace archive_format;

namespace {

std::uint16_t WordAt(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t UInt32At(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Keeps the object depth and the schema of the enclosing object right even
// when a nested read throws.
class CObjectScope {
public:
    CObjectScope(std::size_t& depth, std::uint16_t& schema, std::uint16_t objectSchema)
        : m_depth(depth), m_schema(schema), m_outerSchema(schema) {
        ++m_depth;
        m_schema = objectSchema;
    }
    ~CObjectScope() {
        --m_depth;
        m_schema = m_outerSchema;
    }
    CObjectScope(const CObjectScope&) = delete;
    CObjectScope& operator=(const CObjectScope&) = delete;

private:
    std::size_t& m_depth;
    std::uint16_t& m_schema;
    std::uint16_t m_outerSchema;
};

}  // namespace

CArchiveReader::CArchiveReader(const std::uint8_t* data, std::size_t size, const CClassRegistry& registry)
    : m_data(data), m_size(data ? size : 0), m_registry(registry), m_numbered(1),
      m_utf16Converter(&ConvertUtf16ToCodePage) {}

CArchiveReader::CArchiveReader(const std::vector<std::uint8_t>& bytes, const CClassRegistry& registry)
    : CArchiveReader(bytes.data(), bytes.size(), registry) {}

void CArchiveReader::SetUtf16Converter(Utf16Converter converter) {
    m_utf16Converter = converter ? converter : &ConvertUtf16ToCodePage;
}

const std::uint8_t* CArchiveReader::Take(std::size_t byteCount) {
    if (byteCount > Remaining()) {
        throw CArchiveException("unexpected end of archive: " + std::to_string(byteCount) + " bytes needed, " +
                                    std::to_string(Remaining()) + " left",
                                m_offset);
    }
    CountMade(byteCount, m_offset);
    const std::uint8_t* bytes = m_data + m_offset;
    m_offset += byteCount;
    return bytes;
}

void CArchiveReader::CountMade(std::uint64_t bytes, std::size_t itemOffset) {
    if (m_madeBytes > m_maxMadeBytes || bytes > m_maxMadeBytes - m_madeBytes) {
        throw CArchiveException("the archive makes more than " + std::to_string(m_maxMadeBytes) +
                                    " bytes in memory (counting the copies its back-references ask for)",
                                itemOffset);
    }
    m_madeBytes += bytes;
}

void CArchiveReader::RequireRoomFor(std::uint64_t count, std::size_t bytesEach, std::size_t itemOffset) const {
    if (count > Remaining() / bytesEach) {
        throw CArchiveException("count or length " + std::to_string(count) + " does not fit in the " +
                                    std::to_string(Remaining()) + " bytes left",
                                itemOffset);
    }
}

std::uint8_t CArchiveReader::ReadByte() {
    return *Take(1);
}

std::uint16_t CArchiveReader::ReadWord() {
    return WordAt(Take(2));
}

std::uint32_t CArchiveReader::ReadUInt32() {
    return UInt32At(Take(4));
}

std::int32_t CArchiveReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}

bool CArchiveReader::ReadFlag() {
    return ReadUInt32() != 0;
}

std::uint32_t CArchiveReader::ReadCount() {
    const std::uint16_t shortCount = ReadWord();
    return shortCount == kThirtyTwoBitCountMarker ? ReadUInt32() : shortCount;
}

std::uint32_t CArchiveReader::ReadLengthPrefix(bool& sawUtf16Marker) {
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

std::string CArchiveReader::ReadString() {
    const std::size_t stringOffset = m_offset;
    bool isUtf16 = false;
    std::uint32_t length = ReadLengthPrefix(isUtf16);
    if (!isUtf16) {
        return ReadNarrowChars(length);
    }
    // The UTF-16 marker is followed by an ordinary prefix giving the count of code units.
    bool markerRepeated = false;
    length = ReadLengthPrefix(markerRepeated);
    if (markerRepeated) {
        throw CArchiveException("UTF-16 string marker repeated", stringOffset);
    }
    return ReadUtf16Chars(length);
}

std::string CArchiveReader::ReadNarrowChars(std::uint32_t length) {
    const std::uint8_t* chars = Take(length);
    return std::string(reinterpret_cast<const char*>(chars), length);
}

std::string CArchiveReader::ReadUtf16Chars(std::uint32_t length) {
    RequireRoomFor(length, sizeof(char16_t), m_offset);
    const std::uint8_t* bytes = Take(static_cast<std::size_t>(length) * sizeof(char16_t));
    std::u16string units(length, u'\0');
    for (std::uint32_t i = 0; i < length; ++i) {
        units[i] = static_cast<char16_t>(WordAt(bytes + 2 * static_cast<std::size_t>(i)));
    }
    std::string converted = m_utf16Converter(units);
    CountMade(converted.size(), m_offset);
    return converted;
}

std::vector<std::string> CArchiveReader::ReadStringList() {
    const std::size_t countOffset = m_offset;
    const std::uint32_t count = ReadCount();
    RequireRoomFor(count, 1, countOffset);  // every string has at least its one-byte prefix
    CountMade(std::uint64_t{count} * sizeof(std::string), countOffset);
    std::vector<std::string> strings;
    strings.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        strings.push_back(ReadString());
    }
    return strings;
}

std::vector<std::uint8_t> CArchiveReader::ReadByteArray() {
    const std::uint32_t count = ReadCount();
    const std::uint8_t* bytes = Take(count);
    return std::vector<std::uint8_t>(bytes, bytes + count);
}

std::shared_ptr<CSerializable> CArchiveReader::ReadObject() {
    return ReadCheckedObject(nullptr);
}

std::vector<std::shared_ptr<CSerializable>> CArchiveReader::ReadObjectList() {
    return ReadObjectListOf<CSerializable>();
}

std::shared_ptr<CSerializable> CArchiveReader::ReadCheckedObject(ClassCheck accepts) {
    const std::size_t tagOffset = m_offset;
    const std::uint16_t tag = ReadWord();
    if (tag == kNullObjectTag) {
        return nullptr;
    }
    if (tag == kNewClassTag) {
        const std::uint32_t classNumber = ReadClassDescription(tagOffset);
        return ReadNewObject(classNumber, tagOffset, accepts);
    }

    bool namesClass = false;
    std::uint32_t number = 0;
    if (tag == kBigTagFollows) {
        const std::uint32_t bigTag = ReadUInt32();
        namesClass = (bigTag & kBigClassTagBit) != 0;
        number = bigTag & ~kBigClassTagBit;
    } else {
        namesClass = (tag & kClassTagBit) != 0;
        number = tag & ~static_cast<std::uint32_t>(kClassTagBit);
    }
    return namesClass ? ReadNewObject(number, tagOffset, accepts) : FindReadObject(number, tagOffset, accepts);
}

void CArchiveReader::RememberNumbered(CNumberedEntry entry, std::size_t tagOffset) {
    if (m_numbered.size() > kLargestNumber) {
        throw CArchiveException("too many classes and objects", tagOffset);
    }
    m_numbered.push_back(std::move(entry));
}

std::uint32_t CArchiveReader::ReadClassDescription(std::size_t tagOffset) {
    CountMade(kMadeBytesPerObject, tagOffset);
    CLoadedClass loaded;
    loaded.schema = ReadWord();
    const std::uint16_t nameLength = ReadWord();
    loaded.name = ReadNarrowChars(nameLength);
    loaded.factory = m_registry.FindFactory(loaded.name);
    if (!loaded.factory) {
        throw CArchiveException("unknown class " + Quoted(loaded.name), tagOffset);
    }
    RememberNumbered(std::move(loaded), tagOffset);
    return static_cast<std::uint32_t>(m_numbered.size() - 1);
}

std::shared_ptr<CSerializable> CArchiveReader::ReadNewObject(std::uint32_t classNumber, std::size_t tagOffset,
                                                             ClassCheck accepts) {
    const CLoadedClass* loaded =
        classNumber < m_numbered.size() ? std::get_if<CLoadedClass>(&m_numbered[classNumber]) : nullptr;
    if (!loaded) {
        throw CArchiveException("object tag names class number " + std::to_string(classNumber) +
                                    ", which is not a class read so far",
                                tagOffset);
    }
    const std::uint64_t madeBefore = m_madeBytes;
    CountMade(kMadeBytesPerObject, tagOffset);
    std::shared_ptr<CSerializable> object(loaded->factory());
    if (!object) {
        throw CArchiveException("class " + Quoted(loaded->name) + " could not be created", tagOffset);
    }
    if (accepts && !accepts(*object)) {
        throw CArchiveException("object of class " + Quoted(loaded->name) + " where another class was expected",
                                tagOffset);
    }
    if (m_objectDepth >= m_maxObjectDepth) {
        throw CArchiveException("objects nested deeper than " + std::to_string(m_maxObjectDepth), tagOffset);
    }
    const std::uint16_t schema = loaded->schema;
    // Numbered before its fields, so objects inside it get the numbers after it
    // and may refer back to it.
    RememberNumbered(CLoadedObject{object, false, madeBefore}, tagOffset);
    const std::size_t objectNumber = m_numbered.size() - 1;
    {
        CObjectScope scope(m_objectDepth, m_objectSchema, schema);
        object->Read(*this);
    }
    CLoadedObject& finished = std::get<CLoadedObject>(m_numbered[objectNumber]);
    finished.finished = true;
    finished.made = m_madeBytes - madeBefore;
    return object;
}

std::shared_ptr<CSerializable> CArchiveReader::FindReadObject(std::uint32_t objectNumber, std::size_t tagOffset,
                                                              ClassCheck accepts) {
    const CLoadedObject* found =
        objectNumber < m_numbered.size() ? std::get_if<CLoadedObject>(&m_numbered[objectNumber]) : nullptr;
    if (!found) {
        throw CArchiveException("reference to number " + std::to_string(objectNumber) +
                                    ", which is not an object read so far",
                                tagOffset);
    }
    if (!found->finished && !m_allowReferencesToUnfinishedObjects) {
        throw CArchiveException("reference to object " + std::to_string(objectNumber) +
                                    ", which is still being read (a cycle)",
                                tagOffset);
    }
    if (accepts && !accepts(*found->object)) {
        throw CArchiveException("reference to an object of class " + Quoted(found->object->ClassName() ? found->object->ClassName() : "") +
                                    " where another class was expected",
                                tagOffset);
    }
    // The owner may keep a copy: the reference costs what the object made
    // (so far, for one still being read).
    CountMade(found->finished ? found->made : m_madeBytes - found->madeBefore, tagOffset);
    return found->object;
}

}  // namespace nb
