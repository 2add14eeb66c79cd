#pragma once

// Small serializable classes and a byte builder shared by the archive tests.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/archive/class_registry.h"

namespace nb::archive_test {

// Builds little-endian byte buffers by hand, so tests state the expected
// archive bytes independently of the writer.
class ByteBuilder {
public:
    ByteBuilder& U8(std::uint8_t value) {
        m_bytes.push_back(value);
        return *this;
    }
    ByteBuilder& U16(std::uint16_t value) { return U8(value & 0xFF).U8(static_cast<std::uint8_t>(value >> 8)); }
    ByteBuilder& U32(std::uint32_t value) {
        return U16(static_cast<std::uint16_t>(value & 0xFFFF)).U16(static_cast<std::uint16_t>(value >> 16));
    }
    ByteBuilder& Text(std::string_view text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    ByteBuilder& Append(const std::vector<std::uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const std::vector<std::uint8_t>& Get() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Two integers; schema 1.
class CTestPoint : public Serializable {
public:
    CTestPoint() = default;
    CTestPoint(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    const char* ClassName() const override { return "CTestPoint"; }
    void Read(ArchiveReader& reader) override {
        schemaSeen = reader.ObjectSchema();
        x = reader.ReadInt32();
        y = reader.ReadInt32();
    }
    void Write(ArchiveWriter& writer) const override {
        writer.WriteInt32(x);
        writer.WriteInt32(y);
    }

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint16_t schemaSeen = 0xBAD;
};

// One string; schema 0.
class CTestLabel : public Serializable {
public:
    CTestLabel() = default;
    explicit CTestLabel(std::string text) : text(std::move(text)) {}

    const char* ClassName() const override { return "CTestLabel"; }
    std::uint16_t Schema() const override { return 0; }
    void Read(ArchiveReader& reader) override {
        schemaSeen = reader.ObjectSchema();
        text = reader.ReadString();
    }
    void Write(ArchiveWriter& writer) const override { writer.WriteString(text); }

    std::string text;
    std::uint16_t schemaSeen = 0xBAD;
};

// Nests other objects and uses every list kind.
class CTestGroup : public Serializable {
public:
    const char* ClassName() const override { return "CTestGroup"; }
    void Read(ArchiveReader& reader) override {
        name = reader.ReadString();
        owner = reader.ReadObject();
        members = reader.ReadObjectList();
        tags = reader.ReadStringList();
        blob = reader.ReadByteArray();
        enabled = reader.ReadFlag();
    }
    void Write(ArchiveWriter& writer) const override {
        writer.WriteString(name);
        writer.WriteObject(owner);
        writer.WriteObjectList(members);
        writer.WriteStringList(tags);
        writer.WriteByteArray(blob);
        writer.WriteFlag(enabled);
    }

    std::string name;
    std::shared_ptr<Serializable> owner;
    std::vector<std::shared_ptr<Serializable>> members;
    std::vector<std::string> tags;
    std::vector<std::uint8_t> blob;
    bool enabled = false;
};

inline void RegisterTestClasses(ClassRegistry& registry) {
    registry.Register("CTestPoint", [] { return std::make_unique<CTestPoint>(); });
    registry.Register("CTestLabel", [] { return std::make_unique<CTestLabel>(); });
    registry.Register("CTestGroup", [] { return std::make_unique<CTestGroup>(); });
}

// A registry of the test classes only.
inline const ClassRegistry& TestRegistry() {
    static ClassRegistry registry;
    static const bool registered = (RegisterTestClasses(registry), true);
    (void)registered;
    return registry;
}

// [point(1,2), point(3,4), label "hi", the first point again, label "yo"],
// computed by hand. Numbers: class CTestPoint 1, points 2 and 3, class
// CTestLabel 4, labels 5 and 6.
inline std::vector<std::uint8_t> GoldenObjectListBytes() {
    return ByteBuilder()
        .U16(5)
        .U16(0xFFFF).U16(1).U16(10).Text("CTestPoint").U32(1).U32(2)  // new class #1, point #2
        .U16(0x8001).U32(3).U32(4)                                     // new object of class #1: point #3
        .U16(0xFFFF).U16(0).U16(10).Text("CTestLabel").U8(2).Text("hi")  // new class #4, label #5
        .U16(0x0002)                                                   // point #2 again
        .U16(0x8004).U8(2).Text("yo")                                  // new object of class #4: label #6
        .Get();
}

}  // namespace nb::archive_test
