/*
 * Converts a parsed pugixml tree from UTF-8 into a code page, and reads which code page the root
 * element asks for. ConvertXmlTreeToAnsi builds one TreeConverter, which finds the document text's
 * line breaks once. The converter then walks each top-level node and its children recursively,
 * converting names, values and attributes that hold non-ASCII bytes. A node whose name or value is
 * replaced gets its line saved in the caller's movedLines map. Texts that fail to convert stay
 * UTF-8 and come back as problems with line numbers.
 */
#include "xml_code_page.h"

#include <algorithm>
#include <cstddef>

#include "code_page.h"

namespace nbpack {
namespace {

// Only texts with a byte of 0x80 or above go through Utf8ToAnsi. All other texts keep their place
// in the parsed buffer, and with it the line pugixml can give.
bool IsAscii(const char* text) {
    for (; *text != '\0'; ++text) {
        if (static_cast<unsigned char>(*text) >= 0x80) return false;
    }
    return true;
}

class TreeConverter {
public:
    // Offsets are pushed in increasing order, so lineBreaks_ is sorted, as the binary search in
    // LineOf needs.
    TreeConverter(const std::string& documentText, int codePage, std::map<const void*, int>& movedLines)
        : codePage_(codePage), movedLines_(movedLines) {
        for (std::size_t at = documentText.find('\n'); at != std::string::npos; at = documentText.find('\n', at + 1)) {
            lineBreaks_.push_back(static_cast<std::ptrdiff_t>(at));
        }
    }

    void Node(pugi::xml_node node) {
        // The line is taken before any set_name or set_value, while the node's text still lies in
        // the parsed buffer.
        const int line = LineOf(node);
        std::string converted;
        if (Convert(node.name(), line, converted)) {
            // If both name and value convert, the second emplace finds the key already present and
            // keeps the same line.
            Remember(node, line);
            node.set_name(converted.c_str());
        }
        if (Convert(node.value(), line, converted)) {
            Remember(node, line);
            node.set_value(converted.c_str());
        }
        // Attributes are not remembered: only element nodes are asked for lines, and a failing
        // attribute reports its element's line.
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (Convert(attribute.name(), line, converted)) attribute.set_name(converted.c_str());
            if (Convert(attribute.value(), line, converted)) attribute.set_value(converted.c_str());
        }
        for (pugi::xml_node child : node.children()) Node(child);
    }

    std::vector<XmlLineProblem> problems;

private:
    // True when `text` holds other than ASCII and converts; a problem is
    // recorded (and false returned) when it does not. A text starts on
    // `line`; the line of a character in it counts the line breaks before it.
    bool Convert(const char* text, int line, std::string& converted) {
        if (IsAscii(text)) return false;
        const std::string utf8 = text;
        const AnsiConversion result = Utf8ToAnsi(utf8, codePage_, converted);
        if (result.ok) return true;
        const auto breaks = std::count(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(result.offset), '\n');
        problems.push_back({line == 0 ? 0 : line + static_cast<int>(breaks), result.message});
        return false;
    }

    void Remember(const pugi::xml_node& node, int line) { movedLines_.emplace(node.internal_object(), line); }

    // As LineOfNode, from the line breaks found once: every node asks.
    int LineOf(const pugi::xml_node& node) const {
        const std::ptrdiff_t offset = node.offset_debug();
        if (offset < 0) return 0;
        return 1 + static_cast<int>(std::lower_bound(lineBreaks_.begin(), lineBreaks_.end(), offset) - lineBreaks_.begin());
    }

    std::vector<std::ptrdiff_t> lineBreaks_;
    int codePage_;
    std::map<const void*, int>& movedLines_;
};

}  // namespace

bool CodePageOfRoot(const pugi::xml_node& root, int& codePage, std::string& message) {
    // The default is set first, so a root without the attribute, or a false return, still leaves a
    // usable value.
    codePage = kDefaultCodePage;
    const pugi::xml_attribute attribute = root.attribute(kCodePageAttribute);
    if (!attribute) return true;
    const std::string value = attribute.value();
    // At most five ASCII digits keeps std::stoi from throwing or overflowing. Values like "+1252",
    // " 1252" or "" fall to the error message.
    const bool digits = !value.empty() && value.size() <= 5 &&
                        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits && IsSupportedCodePage(std::stoi(value))) {
        codePage = std::stoi(value);
        return true;
    }
    message = std::string(kCodePageAttribute) + " \"" + value + "\" is not a code page nbpack converts (it converts " +
              SupportedCodePagesText() + ")";
    return false;
}

std::vector<XmlLineProblem> ConvertXmlTreeToAnsi(pugi::xml_document& document, const std::string& documentText,
                                                 int codePage, std::map<const void*, int>& movedLines) {
    TreeConverter converter(documentText, codePage, movedLines);
    // Every top-level node is walked, not only the root element.
    for (pugi::xml_node child : document.children()) converter.Node(child);
    return std::move(converter.problems);
}

}  // namespace nbpack
