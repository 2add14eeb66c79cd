#pragma once
// Shared by the project tests: a byte builder for archives written by hand,
// a registry of the project classes, a stand-in screen class, and round trips.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/archive/class_registry.h"
#include "core/project/project_classes.h"

namespace nb::project_test {

// Little-endian bytes stated by hand, independently of the writer.
class ByteBuilder {
public:
    ByteBuilder& U8(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    ByteBuilder& U16(std::uint16_t value) { return U8(value & 0xFF).U8(static_cast<std::uint8_t>(value >> 8)); }
    ByteBuilder& U32(std::uint32_t value) {
        return U16(static_cast<std::uint16_t>(value & 0xFFFF)).U16(static_cast<std::uint16_t>(value >> 16));
    }
    ByteBuilder& Raw(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // A string shorter than 255 characters: one length byte, then the characters.
    ByteBuilder& Str(std::string_view text) { return U8(static_cast<std::uint8_t>(text.size())).Raw(text); }
    // The description of a class met for the first time.
    ByteBuilder& NewClass(std::string_view name, std::uint16_t schema = 1) {
        return U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(name.size())).Raw(name);
    }
    const std::vector<std::uint8_t>& Get() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Stands in for a screen class of the screen module.
class CTestScreen : public Serializable {
public:
    CTestScreen() = default;
    CTestScreen(std::int32_t type, std::string name) : type(type), name(std::move(name)) {}

    const char* ClassName() const override { return "CTestScreen"; }
    void Read(ArchiveReader& reader) override {
        type = reader.ReadInt32();
        name = reader.ReadString();
    }
    void Write(ArchiveWriter& writer) const override {
        writer.WriteInt32(type);
        writer.WriteString(name);
    }

    std::int32_t type = 0;
    std::string name;
};

// The project classes only: screens are not readable through it.
inline const ClassRegistry& ProjectRegistry() {
    static ClassRegistry registry;
    static const bool registered = (RegisterProjectClasses(registry), true);
    (void)registered;
    return registry;
}

// The project classes and CTestScreen.
inline const ClassRegistry& ProjectWithScreensRegistry() {
    static ClassRegistry registry;
    static const bool registered = (RegisterProjectClasses(registry),
                                    registry.Register("CTestScreen", [] { return std::make_unique<CTestScreen>(); }),
                                    true);
    (void)registered;
    return registry;
}

// Writes the record as a tagged object and reads it back.
template <class Record>
Record ObjectRoundTrip(const Record& record) {
    ArchiveWriter writer;
    writer.WriteObject(&record);
    ArchiveReader reader(writer.Bytes(), ProjectWithScreensRegistry());
    const std::shared_ptr<Record> read = reader.ReadObjectAs<Record>();
    EXPECT_TRUE(reader.AtEnd());
    return read ? *read : Record();
}

// Writes a record that is stored in place (no tag) and reads it back into a
// new one.
template <class Record>
Record InPlaceRoundTrip(const Record& record) {
    ArchiveWriter writer;
    record.Write(writer);
    ArchiveReader reader(writer.Bytes(), ProjectWithScreensRegistry());
    Record read;
    read.Read(reader);
    EXPECT_TRUE(reader.AtEnd());
    return read;
}

}  // namespace nb::project_test
