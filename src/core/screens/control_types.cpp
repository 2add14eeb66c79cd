/*
 * Extends the scrolling text control's XML reading and equality to cover the optional FilePath
 * child and its flag, which the field list does not include.
 */
#include "core/screens/control_types.h"

#include "core/project/xml_text.h"

namespace nb {

void CWIZCtrlScrollingText::ReadOwnXml(const pugi::xml_node& controlElement) {
    WithOwnFields::ReadOwnXml(controlElement);
    if (ReadChildText(controlElement, "FilePath", filePath)) hasFilePath = true;
}

bool CWIZCtrlScrollingText::OwnFieldsEqual(const CWIZCtrlBase& other) const {
    const auto& text = static_cast<const CWIZCtrlScrollingText&>(other);
    return WithOwnFields::OwnFieldsEqual(other) && filePath == text.filePath && hasFilePath == text.hasFilePath;
}

}  // namespace nb
