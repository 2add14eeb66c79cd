#include "core/xml/xml_string.h"

namespace nb {

namespace {

// pugixml's std::ostream overloads would link the C++ streams and their locale
// machinery into the engine: about 700 KB for what a string append does.
class StringXmlWriter : public pugi::xml_writer {
public:
    explicit StringXmlWriter(std::string& text) : text_(text) {}
    void write(const void* data, size_t size) override { text_.append(static_cast<const char*>(data), size); }

private:
    std::string& text_;
};

}  // namespace

std::string XmlNodeText(const pugi::xml_node& node, const char* indent, unsigned flags, pugi::xml_encoding encoding) {
    std::string text;
    StringXmlWriter writer(text);
    node.print(writer, indent, flags, encoding);
    return text;
}

std::string XmlDocumentText(const pugi::xml_document& document, const char* indent, unsigned flags,
                            pugi::xml_encoding encoding) {
    std::string text;
    StringXmlWriter writer(text);
    document.save(writer, indent, flags, encoding);
    return text;
}

}  // namespace nb
