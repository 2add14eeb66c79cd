#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/archive/archive_exception.h"
#include "core/archive/class_registry.h"
#include "core/archive/serializable.h"

namespace nb {

// Reads the persistent-object archive (little-endian) from a byte buffer.
//
// Errors: every Read* throws ArchiveException (message + offset) when the
// bytes run out or do not make sense: truncated data, a count or length
// larger than what is left, an unknown class name, an object tag naming a
// number never read or a number of the wrong kind, an object of an
// unexpected class, or objects nested deeper than the depth limit.
// Record Read functions let it pass; one top-level loader catches it
// (TryReadArchive in archive_read_result.h). After an exception, throw the
// reader away: its position and numbering no longer mean anything.
// Nothing is allocated from a count or length before checking it against
// the bytes that remain.
//
// Ownership: objects come back as std::shared_ptr<Serializable>. The
// reader keeps every object it read for back-references, so a later
// reference to the same object returns the same shared_ptr; callers share
// ownership with each other and with the reader, which lets go when it is
// destroyed. A reference from inside an object to itself or to an object
// that contains it (one whose Read() is still running) would make a cycle of
// shared_ptrs that is never freed, so it is an archive error unless allowed
// with SetAllowReferencesToUnfinishedObjects(true), in which case breaking
// such cycles is the caller's job.
//
// Memory: a back-reference takes two bytes of the archive however much its
// object holds, and records kept by value copy what a reference names, so
// references to objects that hold references could ask for gigabytes from a
// few hundred bytes. The reader therefore counts what a load makes as it
// reads: every byte taken from the buffer, a slot per list item, a fixed
// amount per class and object, and for every back-reference all that its
// object made. Past the limit (SetMaxMadeBytes) reading stops with an
// archive error.
//
// The reader does not check a class's stored schema against Schema(); a
// Read() that cares asks ObjectSchema().
//
// The buffer is not copied and the registry is not copied: both must outlive
// the reader.
class ArchiveReader {
public:
    using Utf16Converter = std::string (*)(std::u16string_view units);

    // Real records nest a few levels; the limit keeps hostile input from
    // exhausting the stack through recursion.
    static constexpr std::size_t kDefaultMaxObjectDepth = 256;
    // Real projects make kilobytes to a few megabytes (fonts are the largest
    // part); the limit stops only archives built to expand.
    static constexpr std::uint64_t kDefaultMaxMadeBytes = 256u * 1024u * 1024u;
    // What a class description or an object costs besides its bytes: the
    // object itself, its shared owner block and its numbering entry.
    static constexpr std::uint64_t kMadeBytesPerObject = 128;

    // `registry` holds the classes the archive may name; any other name is
    // an archive error.
    ArchiveReader(const std::uint8_t* data, std::size_t size, const ClassRegistry& registry);
    ArchiveReader(const std::vector<std::uint8_t>& bytes, const ClassRegistry& registry);
    // The reader does not copy; a temporary buffer would dangle.
    ArchiveReader(std::vector<std::uint8_t>&& bytes, const ClassRegistry& registry) = delete;
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    bool ReadFlag();  // 32-bit, non-zero is true
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    // 8-bit or UTF-16 string; UTF-16 goes through the converter.
    std::string ReadString();
    std::uint32_t ReadCount();
    std::vector<std::string> ReadStringList();
    std::vector<std::uint8_t> ReadByteArray();

    // Null for the "no object" tag.
    std::shared_ptr<Serializable> ReadObject();
    // As ReadObject, but an object that is not a T (or derived from it) is an
    // archive error, raised before a new object's fields are read.
    template <class T>
    std::shared_ptr<T> ReadObjectAs();

    std::vector<std::shared_ptr<Serializable>> ReadObjectList();
    template <class T>
    std::vector<std::shared_ptr<T>> ReadObjectListOf();

    // Schema number stored with the class of the object whose Read() is
    // running, so a record can read older layouts; 0 outside any object.
    std::uint16_t ObjectSchema() const { return m_objectSchema; }

    // What the load has made so far, as counted against the limit.
    std::uint64_t MadeBytes() const { return m_madeBytes; }

    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_size - m_offset; }
    bool AtEnd() const { return m_offset == m_size; }

    void SetMaxObjectDepth(std::size_t depth) { m_maxObjectDepth = depth; }
    void SetMaxMadeBytes(std::uint64_t bytes) { m_maxMadeBytes = bytes; }
    void SetUtf16Converter(Utf16Converter converter);
    void SetAllowReferencesToUnfinishedObjects(bool allow) { m_allowReferencesToUnfinishedObjects = allow; }

private:
    using ClassCheck = bool (*)(const Serializable& object);

    struct LoadedClass {
        std::string name;
        std::uint16_t schema = 0;
        ClassRegistry::Factory factory;
    };
    struct LoadedObject {
        std::shared_ptr<Serializable> object;
        bool finished = false;  // its Read() has returned
        std::uint64_t madeBefore = 0;  // the load's count when the object began
        std::uint64_t made = 0;        // what it made, once finished
    };
    // What a number stands for; slot 0 is unused because numbering starts at 1.
    using NumberedEntry = std::variant<std::monostate, LoadedClass, LoadedObject>;

    std::shared_ptr<Serializable> ReadCheckedObject(ClassCheck accepts);
    std::uint32_t ReadClassDescription(std::size_t tagOffset);
    std::shared_ptr<Serializable> ReadNewObject(std::uint32_t classNumber, std::size_t tagOffset,
                                                ClassCheck accepts);
    std::shared_ptr<Serializable> FindReadObject(std::uint32_t objectNumber, std::size_t tagOffset,
                                                 ClassCheck accepts);
    void RememberNumbered(NumberedEntry entry, std::size_t tagOffset);

    std::uint32_t ReadLengthPrefix(bool& sawUtf16Marker);
    std::string ReadNarrowChars(std::uint32_t length);
    std::string ReadUtf16Chars(std::uint32_t length);

    // Throws unless `count` items of at least `bytesEach` bytes can still follow.
    void RequireRoomFor(std::uint64_t count, std::size_t bytesEach, std::size_t itemOffset) const;
    // Adds to what the load made; throws past the limit.
    void CountMade(std::uint64_t bytes, std::size_t itemOffset);
    const std::uint8_t* Take(std::size_t byteCount);

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
    const ClassRegistry& m_registry;
    std::vector<NumberedEntry> m_numbered;
    std::uint16_t m_objectSchema = 0;
    std::size_t m_objectDepth = 0;
    std::size_t m_maxObjectDepth = kDefaultMaxObjectDepth;
    std::uint64_t m_madeBytes = 0;
    std::uint64_t m_maxMadeBytes = kDefaultMaxMadeBytes;
    Utf16Converter m_utf16Converter;
    bool m_allowReferencesToUnfinishedObjects = false;
};

template <class T>
std::shared_ptr<T> ArchiveReader::ReadObjectAs() {
    static_assert(std::is_base_of_v<Serializable, T>, "archive objects derive from Serializable");
    if constexpr (std::is_same_v<T, Serializable>) {
        return ReadCheckedObject(nullptr);
    } else {
        const ClassCheck isT = [](const Serializable& object) {
            return dynamic_cast<const T*>(&object) != nullptr;
        };
        return std::dynamic_pointer_cast<T>(ReadCheckedObject(isT));
    }
}

template <class T>
std::vector<std::shared_ptr<T>> ArchiveReader::ReadObjectListOf() {
    const std::size_t countOffset = m_offset;
    const std::uint32_t count = ReadCount();
    RequireRoomFor(count, sizeof(std::uint16_t), countOffset);
    CountMade(std::uint64_t{count} * sizeof(std::shared_ptr<T>), countOffset);
    std::vector<std::shared_ptr<T>> objects;
    objects.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        objects.push_back(ReadObjectAs<T>());
    }
    return objects;
}

}  // namespace nb
