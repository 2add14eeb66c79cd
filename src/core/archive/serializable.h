#pragma once

#include <cstdint>

namespace nb {

class CArchiveReader;
class CArchiveWriter;

// An object that the archive can store by class name and rebuild later.
// The archive writes ClassName() and Schema() once per class, then only the
// fields written by Write(); Read() must read back exactly those fields.
//
// To be readable, a class must be registered by name in a CClassRegistry.
class CSerializable {
public:
    virtual ~CSerializable() = default;

    // Name stored in the archive; must match the name it is registered under.
    virtual const char* ClassName() const = 0;
    // Layout number stored with the class description; most classes use 1.
    virtual std::uint16_t Schema() const { return 1; }

    // May throw CArchiveException (through the reader) on malformed input.
    virtual void Read(CArchiveReader& reader) = 0;
    virtual void Write(CArchiveWriter& writer) const = 0;

protected:
    CSerializable() = default;
    CSerializable(const CSerializable&) = default;
    CSerializable& operator=(const CSerializable&) = default;
};

}  // namespace nb
