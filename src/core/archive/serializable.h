#pragma once

#include <cstdint>

namespace nb {

class ArchiveReader;
class ArchiveWriter;

// An object that the archive can store by class name and rebuild later.
// The archive writes ClassName() and Schema() once per class, then only the
// fields written by Write(); Read() must read back exactly those fields.
//
// To be readable, a class must be registered by name in a ClassRegistry.
class Serializable {
public:
    virtual ~Serializable() = default;

    // Name stored in the archive; must match the name it is registered under.
    virtual const char* ClassName() const = 0;
    // Layout number stored with the class description; most classes use 1.
    virtual std::uint16_t Schema() const { return 1; }

    // May throw ArchiveException (through the reader) on malformed input.
    virtual void Read(ArchiveReader& reader) = 0;
    virtual void Write(ArchiveWriter& writer) const = 0;

protected:
    Serializable() = default;
    Serializable(const Serializable&) = default;
    Serializable& operator=(const Serializable&) = default;
};

}  // namespace nb
