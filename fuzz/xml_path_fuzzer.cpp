// The XML path language of the XML actions: the first byte is the delimiter,
// the rest a path resolved in, and created under, a small document.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/xml/xml_path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const char delimiter = static_cast<char>(data[0]);
    const std::string_view path(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto steps = nb::ParseXmlPath(path, delimiter);
    if (!steps) return 0;
    pugi::xml_document document;
    document.load_string("<a><b/><b><c>t</c></b></a>");
    nb::ResolveXmlPath(document, *steps);
    nb::ResolveOrCreateXmlPath(document, *steps);
    return 0;
}
