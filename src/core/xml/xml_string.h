#pragma once
// Writing an XML document or node into a string.
#include <string>

#include <pugixml.hpp>

namespace nb {

// The text pugi::xml_node::print writes for these arguments.
std::string XmlNodeText(const pugi::xml_node& node, const char* indent, unsigned flags,
                        pugi::xml_encoding encoding = pugi::encoding_auto);

// The text pugi::xml_document::save writes for these arguments.
std::string XmlDocumentText(const pugi::xml_document& document, const char* indent, unsigned flags,
                            pugi::xml_encoding encoding = pugi::encoding_auto);

}  // namespace nb
