/*
 * Holds, for a few project.xml elements, the attribute and child names that come first. The reader
 * ranks queued fields with XmlRank. The writer reorders finished elements with
 * PutLeadingNamesFirst.
 */
#include "project_xml_names.h"

#include <cstring>
#include <map>

namespace nbpack {

const std::vector<std::string>& LeadingXmlNames(const char* elementName) {
    // Built on first call; each key is an element name and each value its leading names in order.
    static const std::map<std::string, std::vector<std::string>> kLeading = {
        {"NovabridgeProject", {"Client", "SessionVariables", "Languages", "Images", "Fonts", "IncludeScripts"}},
        {"Script", {"name", "file"}},
        {"Server", {"name"}},
        {"Font", {"name", "file", "flag", "charset"}},
        {"IncludeScript", {"path", "file"}},
        {"ServerFile", {"name"}},
    };
    // Elements with no rule get this static empty list, so the returned reference stays valid.
    static const std::vector<std::string> kNone;
    const auto found = kLeading.find(elementName);
    return found == kLeading.end() ? kNone : found->second;
}

std::size_t XmlRank(const char* elementName, const std::string& name) {
    // For "Group/name" only "Group" is ranked. For <Font>, "file" ranks 1, and any unlisted name
    // ranks 4, after all leading names.
    const std::string own = name.substr(0, name.find('/'));
    const std::vector<std::string>& leading = LeadingXmlNames(elementName);
    for (std::size_t i = 0; i < leading.size(); ++i)
        if (leading[i] == own) return i;
    return leading.size();
}

void PutLeadingNamesFirst(pugi::xml_node element) {
    const std::vector<std::string>& leading = LeadingXmlNames(element.name());
    // Walks the leading names backwards and prepends each one, so the first name ends up in front;
    // for <Script>, "file" goes first, then "name", giving name, file. The value is copied before
    // the attribute is removed.
    for (auto name = leading.rbegin(); name != leading.rend(); ++name) {
        if (const pugi::xml_attribute attribute = element.attribute(name->c_str())) {
            const std::string value = attribute.value();
            element.remove_attribute(attribute);
            element.prepend_attribute(name->c_str()).set_value(value.c_str());
        }
        if (const pugi::xml_node child = element.child(name->c_str())) element.prepend_move(child);
    }
}

}  // namespace nbpack
