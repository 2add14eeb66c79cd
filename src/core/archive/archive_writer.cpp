/*
 * Encodes values and object graphs into m_bytes in the layout that ArchiveReader decodes, picking
 * the shortest form for each length, count and number tag. Objects are numbered by address and
 * classes by name, in two maps that draw from one counter, m_nextNumber. A repeated object
 * therefore becomes a back-reference, and a repeated class becomes a tag with the class bit.
 * WriteObject numbers a new class, then the object, then writes the object's fields, the same
 * order in which the reader numbers them. Failures throw ArchiveException, with the current buffer
 * size as the offset.
 */
#include "core/archive/archive_writer.h"

#include "core/archive/archive_exception.h"
#include "core/archive/archive_format.h"

namespace nb {

using namespace archive_format;

namespace {

// True when the value fits the format's 32-bit lengths and counts; the test is
// only compiled where size_t is wider, which keeps 32-bit builds free of
// always-true comparison warnings.
bool FitsInThirtyTwoBits(std::size_t value) {
    if constexpr (sizeof(std::size_t) > sizeof(std::uint32_t)) {
        return value <= 0xFFFFFFFFu;
    } else {
        return true;
    }
}

}  // namespace

void ArchiveWriter::WriteByte(std::uint8_t value) {
    m_bytes.push_back(value);
}

void ArchiveWriter::WriteWord(std::uint16_t value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ArchiveWriter::WriteUInt32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        m_bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

void ArchiveWriter::WriteInt32(std::int32_t value) {
    WriteUInt32(static_cast<std::uint32_t>(value));
}

void ArchiveWriter::WriteFlag(bool value) {
    WriteUInt32(value ? 1 : 0);
}

void ArchiveWriter::WriteLengthPrefix(std::size_t length) {
    if (!FitsInThirtyTwoBits(length)) {
        throw ArchiveException("string too long for the archive", m_bytes.size());
    }
    // Lengths below the long-length marker fit in one byte.
    if (length < kLongLengthMarker) {
        WriteByte(static_cast<std::uint8_t>(length));
        return;
    }
    WriteByte(kLongLengthMarker);
    // The word form stops below kUtf16StringMarker, so a length is never written as that marker
    // word. Larger lengths get the 32-bit marker and the full value.
    if (length < kUtf16StringMarker) {
        WriteWord(static_cast<std::uint16_t>(length));
        return;
    }
    WriteWord(kThirtyTwoBitLengthMarker);
    WriteUInt32(static_cast<std::uint32_t>(length));
}

void ArchiveWriter::WriteString(std::string_view text) {
    WriteLengthPrefix(text.size());
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void ArchiveWriter::WriteUtf16String(std::u16string_view units) {
    // The reader expects the marker byte and word first, then an ordinary prefix holding the unit
    // count, never a second marker.
    WriteByte(kLongLengthMarker);
    WriteWord(kUtf16StringMarker);
    WriteLengthPrefix(units.size());
    for (const char16_t unit : units) {
        // Writes each unit low byte first, as ReadUtf16Chars decodes it.
        WriteWord(static_cast<std::uint16_t>(unit));
    }
}

void ArchiveWriter::WriteCount(std::size_t count) {
    if (!FitsInThirtyTwoBits(count)) {
        throw ArchiveException("count too large for the archive", m_bytes.size());
    }
    // Mirrors ReadCount: counts below the marker fit in a word, while the marker value itself and
    // anything larger go as the marker plus 32 bits.
    if (count < kThirtyTwoBitCountMarker) {
        WriteWord(static_cast<std::uint16_t>(count));
        return;
    }
    WriteWord(kThirtyTwoBitCountMarker);
    WriteUInt32(static_cast<std::uint32_t>(count));
}

void ArchiveWriter::WriteStringList(const std::vector<std::string>& strings) {
    WriteCount(strings.size());
    for (const std::string& text : strings) {
        WriteString(text);
    }
}

void ArchiveWriter::WriteByteArray(const std::vector<std::uint8_t>& bytes) {
    WriteByteArray(bytes.data(), bytes.size());
}

void ArchiveWriter::WriteByteArray(const std::uint8_t* bytes, std::size_t size) {
    WriteCount(size);
    // The guard keeps a null pointer with size 0 out of insert.
    if (size > 0) {
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
}

std::uint32_t ArchiveWriter::TakeNextNumber() {
    // The reader enforces the same bound in RememberNumbered, so every number written here can be
    // read back.
    if (m_nextNumber > kLargestNumber) {
        throw ArchiveException("too many classes and objects for the archive", m_bytes.size());
    }
    return m_nextNumber++;
}

void ArchiveWriter::WriteNumberTag(std::uint32_t number, bool namesClass) {
    // Numbers below kBigTagFollows fit in one word, with kClassTagBit set for a class. Other
    // numbers write the big-tag word and a 32-bit value, using kBigClassTagBit instead.
    if (number < kBigTagFollows) {
        WriteWord(static_cast<std::uint16_t>(namesClass ? (kClassTagBit | number) : number));
        return;
    }
    WriteWord(kBigTagFollows);
    WriteUInt32(namesClass ? (kBigClassTagBit | number) : number);
}

void ArchiveWriter::WriteClassDescription(const Serializable& object, std::string_view className) {
    // A null ClassName() arrives here as empty and is rejected. 0xFFFF is the largest length that
    // the word below can carry.
    if (className.empty() || className.size() > 0xFFFF) {
        throw ArchiveException("class name empty or too long for the archive", m_bytes.size());
    }
    // Same layout that ReadClassDescription reads: tag, schema, name length as a word, then the
    // name bytes.
    WriteWord(kNewClassTag);
    WriteWord(object.Schema());
    WriteWord(static_cast<std::uint16_t>(className.size()));
    m_bytes.insert(m_bytes.end(), className.begin(), className.end());
}

void ArchiveWriter::WriteObject(const Serializable* object) {
    if (!object) {
        WriteWord(kNullObjectTag);
        return;
    }
    // Objects are keyed by address, so two equal objects at different addresses are written out
    // twice.
    const auto seenObject = m_objectNumbers.find(object);
    if (seenObject != m_objectNumbers.end()) {
        WriteNumberTag(seenObject->second, false);
        return;
    }

    const char* rawName = object->ClassName();
    const std::string_view className = rawName ? rawName : "";
    const auto seenClass = m_classNumbers.find(className);
    if (seenClass != m_classNumbers.end()) {
        // For a known class, the tag with the class bit carries the class number, and the reader
        // creates a new object of that class.
        WriteNumberTag(seenClass->second, true);
    } else {
        WriteClassDescription(*object, className);
        // The class is numbered before the object, matching ReadClassDescription running before
        // ReadNewObject.
        m_classNumbers.emplace(std::string(className), TakeNextNumber());
    }
    // Numbered before its fields, as the reader does.
    m_objectNumbers.emplace(object, TakeNextNumber());
    // The object is already in m_objectNumbers, so a reference to it from inside its own fields
    // writes only its number.
    object->Write(*this);
}

}  // namespace nb
