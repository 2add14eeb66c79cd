#pragma once
// Line numbers for XML diagnostics: pugixml reports byte offsets.
#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace nbpack {

// The 1-based line of a byte offset into the document text.
int LineOfOffset(const std::string& documentText, std::ptrdiff_t offset);
// The line where the node starts, or 0 when pugixml cannot tell.
int LineOfNode(const std::string& documentText, const pugi::xml_node& node);

}  // namespace nbpack
