#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/archive/serializable.h"

namespace nb {

// Writes the persistent-object archive that ArchiveReader reads, into a
// growing byte buffer.
//
// Objects: the first time a class (by ClassName()) is written its
// description goes out with the object; later objects of that class refer to
// the class by number, and writing the same object (same address) again
// writes only its number. The numbering mirrors the reader's: one counter
// from 1 for class descriptions and objects, an object numbered before its
// fields. The writer only borrows the objects: they must stay alive (and at
// the same address) until the writer is done.
//
// Errors: the format cannot hold a string, count or class name over its
// size limits, more than 0x7FFFFFFE classes and objects, or a class without
// a name; those throw ArchiveException. Nothing else fails.
class ArchiveWriter {
public:
    ArchiveWriter() = default;
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void WriteInt32(std::int32_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteFlag(bool value);  // 32-bit 1 or 0
    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    // 8-bit string with the shortest length prefix.
    void WriteString(std::string_view text);
    // The UTF-16 form: marker, shortest prefix for the unit count, then the units.
    void WriteUtf16String(std::u16string_view units);
    void WriteCount(std::size_t count);
    void WriteStringList(const std::vector<std::string>& strings);
    void WriteByteArray(const std::vector<std::uint8_t>& bytes);
    void WriteByteArray(const std::uint8_t* bytes, std::size_t size);

    // Null writes the "no object" tag.
    void WriteObject(const Serializable* object);
    template <class T>
    void WriteObject(const std::shared_ptr<T>& object) { WriteObject(static_cast<const Serializable*>(object.get())); }
    template <class T>
    void WriteObject(const std::unique_ptr<T>& object) { WriteObject(static_cast<const Serializable*>(object.get())); }

    // Any container of raw, shared or unique pointers to serializable objects.
    template <class Container>
    void WriteObjectList(const Container& objects) {
        WriteCount(objects.size());
        for (const auto& object : objects) {
            WriteObject(object);
        }
    }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(m_bytes); }

private:
    void WriteLengthPrefix(std::size_t length);
    // A class or object number in the 16-bit tag, or in the big form when it does not fit.
    void WriteNumberTag(std::uint32_t number, bool namesClass);
    std::uint32_t TakeNextNumber();
    void WriteClassDescription(const Serializable& object, std::string_view className);

    std::vector<std::uint8_t> m_bytes;
    std::unordered_map<const Serializable*, std::uint32_t> m_objectNumbers;
    std::map<std::string, std::uint32_t, std::less<>> m_classNumbers;
    std::uint32_t m_nextNumber = 1;
};

}  // namespace nb
