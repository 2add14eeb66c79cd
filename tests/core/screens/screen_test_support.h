#pragma once
// Shared by the screen tests: a registry with the screen classes and the
// project classes screens hold, and round trips through both stored forms.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/archive/class_registry.h"
#include "core/project/project_classes.h"
#include "core/screens/control_base.h"
#include "core/screens/screen_base.h"
#include "core/screens/screen_class_registry.h"
#include "core/xml/xml_string.h"

namespace nb {

// Failures show records in their XML form (which holds every field except
// the two reserved integers of a screen) instead of raw bytes.
inline void PrintTo(const CWIZScreenBase& screen, std::ostream* out) {
    pugi::xml_document document;
    screen.WriteXml(document, true);
    *out << XmlDocumentText(document, "  ", pugi::format_default);
    *out << "reserved: " << screen.reserved1 << ", " << screen.reserved2 << "\n";
}

inline void PrintTo(const CWIZCtrlBase& control, std::ostream* out) {
    pugi::xml_document document;
    control.WriteXml(document, true);
    *out << XmlDocumentText(document, "  ", pugi::format_default);
}

}  // namespace nb

namespace nb::screen_test {

inline const ClassRegistry& ScreenTestRegistry() {
    static ClassRegistry registry;
    static const bool registered = (RegisterScreenClasses(registry), RegisterProjectClasses(registry), true);
    (void)registered;
    return registry;
}

// Writes the object with its class tag and reads it back as a T.
template <class T>
std::shared_ptr<T> ThroughArchive(const T& object) {
    ArchiveWriter writer;
    writer.WriteObject(&object);
    const std::vector<std::uint8_t> bytes = writer.TakeBytes();
    ArchiveReader reader(bytes, ScreenTestRegistry());
    std::shared_ptr<T> read = reader.ReadObjectAs<T>();
    EXPECT_TRUE(reader.AtEnd());
    return read;
}

// Serialises a document to text and parses it again, so XML round trips go
// through escaping like a real file. XML parsers turn CR LF in text into LF
// unless told otherwise; the round trips keep the CR so that scripts compare
// equal (the engine runs either form alike).
inline void ReparseDocument(const pugi::xml_document& written, pugi::xml_document& reparsed) {
    const std::string text = XmlDocumentText(written, "\t", pugi::format_default);
    ASSERT_TRUE(reparsed.load_string(text.c_str(), pugi::parse_default & ~pugi::parse_eol)) << text;
}

}  // namespace nb::screen_test
