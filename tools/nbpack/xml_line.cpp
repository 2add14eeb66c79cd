/*
 * Maps pugixml byte offsets to 1-based line numbers by counting newlines before the offset; a
 * negative offset yields 0.
 */
#include "xml_line.h"

#include <algorithm>

namespace nbpack {

int LineOfOffset(const std::string& documentText, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    // Offsets past the end are clamped to the text size, so they report the last line.
    const std::size_t end = std::min(static_cast<std::size_t>(offset), documentText.size());
    return 1 + static_cast<int>(std::count(documentText.begin(), documentText.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

int LineOfNode(const std::string& documentText, const pugi::xml_node& node) {
    const std::ptrdiff_t offset = node.offset_debug();
    return offset < 0 ? 0 : LineOfOffset(documentText, offset);
}

}  // namespace nbpack
