#pragma once
// The element path language of the XML actions: element names separated by
// "/" (a leading "/" is allowed), each optionally followed by a delimiter
// character and a decimal index N >= 1 that selects the N-th child of that
// name. Resolution starts at the top of the document.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace nb {

struct XmlPathStep {
    std::string name;
    unsigned index = 1;  // one-based among the children of that name
};

// The steps of a path, or nullopt when a step is empty of a name or carries an
// index that is not a decimal number of at least 1. An empty path (or "/")
// has no steps.
std::optional<std::vector<XmlPathStep>> ParseXmlPath(std::string_view path, char delimiter);

// The element the steps select under `top` (usually the document), or a null
// node when a step finds nothing. No steps select `top` itself.
pugi::xml_node ResolveXmlPath(pugi::xml_node top, const std::vector<XmlPathStep>& steps);

// As ResolveXmlPath, but appends every missing element on the way (as many
// of a name as an index asks for).
pugi::xml_node ResolveOrCreateXmlPath(pugi::xml_node top, const std::vector<XmlPathStep>& steps);

// Whether the text is an XML name usable for an element or an attribute.
bool IsXmlName(std::string_view name);

}  // namespace nb
