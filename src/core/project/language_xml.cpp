/*
 * Converts a language table to and from its WIZ70Messages XML with pugixml. Reading fills a
 * scratch table and copies it into the caller's only after the required elements are found, so a
 * failed read leaves the caller's table as it was. Writing emits the description fields and one
 * element per message, named by its key.
 */
#include "core/project/language_xml.h"

#include "core/project/xml_text.h"

namespace nb {

namespace {

bool IsNameStart(unsigned char c) {
    // Bytes of 0x80 and above count as name characters, so multi-byte UTF-8 names pass byte by
    // byte without decoding.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool ReadLanguageDescription(const pugi::xml_node& element, LanguageMap& language) {
    if (!ReadChildText(element, "Name", language.name) || !ReadChildInteger(element, "Primary", language.primary))
        return false;
    if (ReadChildText(element, "MsgFile", language.messageFile))
        language.hasMessageFile = language.messageFile.empty() ? 0 : 1;
    ReadChildInteger(element, "RTL", language.rightToLeft);
    ReadChildInteger(element, "Default", language.isDefault);
    for (const pugi::xml_node id : element.child("Secondary").children("ID"))
        language.secondaryIds.push_back(static_cast<std::uint8_t>(ParseXmlInteger(ElementText(id))));
    return true;
}

}  // namespace

bool IsXmlElementName(const std::string& text) {
    // The first byte is checked on its own so that names starting with a digit, '-' or '.' are
    // refused.
    if (text.empty() || !IsNameStart(static_cast<unsigned char>(text[0]))) return false;
    for (const char c : text)
        if (!IsNameChar(static_cast<unsigned char>(c))) return false;
    return true;
}

bool ReadLanguageFileXml(const pugi::xml_node& wiz70Messages, CWIZLanguageFile& table) {
    const pugi::xml_node languageElement = wiz70Messages.child("Language");
    const pugi::xml_node messagesElement = wiz70Messages.child("Messages");
    CWIZLanguageFile read;
    if (!languageElement || !messagesElement || !ReadLanguageDescription(languageElement, read.language))
        return false;
    for (const pugi::xml_node message : messagesElement.children()) {
        // Only element nodes become messages, so text and comment nodes between them are skipped;
        // the tag is taken as the key exactly as written.
        if (message.type() == pugi::node_element) read.messages.emplace_back(message.name(), ElementText(message));
    }
    table = read;
    return true;
}

pugi::xml_node WriteLanguageFileXml(pugi::xml_node parent, const CWIZLanguageFile& table) {
    pugi::xml_node root = parent.append_child("WIZ70Messages");
    pugi::xml_node languageElement = root.append_child("Language");
    const LanguageMap& language = table.language;
    AppendTextElement(languageElement, "Name", language.name);
    AppendTextElement(languageElement, "MsgFile", language.messageFile);
    AppendIntegerElement(languageElement, "RTL", language.rightToLeft);
    AppendIntegerElement(languageElement, "Default", language.isDefault);
    AppendIntegerElement(languageElement, "Primary", language.primary);
    pugi::xml_node secondary = languageElement.append_child("Secondary");
    for (const std::uint8_t id : language.secondaryIds) AppendIntegerElement(secondary, "ID", id);

    pugi::xml_node messagesElement = root.append_child("Messages");
    for (const CWIZMessageID& message : table.messages)
        if (IsXmlElementName(message.key)) AppendTextElement(messagesElement, message.key.c_str(), message.text);
    return root;
}

}  // namespace nb
