#pragma once
// The order project.xml writes, and reads, the attributes and children of
// some elements in, where it differs from the order of the records' field
// lists (the archive order): identifying attributes come first.
#include <cstddef>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace nbpack {

// The names that go first in an element of that name, in their order; the
// rest follow in field-list order. Empty for elements without such a rule.
const std::vector<std::string>& LeadingXmlNames(const char* elementName);

// Where a field named `name` (an attribute, child element, or "Group/name")
// stands among the fields of an element of that name: its place among the
// leading names, or after all of them.
std::size_t XmlRank(const char* elementName, const std::string& name);

// Moves the leading attributes and children of the element to the front.
void PutLeadingNamesFirst(pugi::xml_node element);

}  // namespace nbpack
