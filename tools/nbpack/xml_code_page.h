#pragma once
// The readable XML files (project.xml, server.xml) are UTF-8; the records
// nbpack reads from them hold the project's code page. The whole parsed
// tree is converted once, right after parsing, so no record reader sees
// UTF-8.
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace nbpack {

inline constexpr const char* kCodePageAttribute = "codePage";

// The code page the root element names in its `codePage` attribute, or the
// default one; false with a message when the value is not a code page
// nbpack converts.
bool CodePageOfRoot(const pugi::xml_node& root, int& codePage, std::string& message);

struct XmlLineProblem {
    int line = 0;
    std::string message;
};

// Converts every element name, attribute name and value and every text of
// the tree into the code page. pugixml knows a node's line only while its
// text lies in the parsed buffer, so each node whose name or value is
// replaced leaves its line in `movedLines` (keyed by
// pugi::xml_node::internal_object()). Texts that cannot be converted stay as
// they were and are reported with their line.
std::vector<XmlLineProblem> ConvertXmlTreeToAnsi(pugi::xml_document& document, const std::string& documentText,
                                                 int codePage, std::map<const void*, int>& movedLines);

}  // namespace nbpack
