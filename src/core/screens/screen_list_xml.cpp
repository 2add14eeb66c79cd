/*
 * Reads and writes `ScreenList` elements: a name, an expanded flag and a `VQ20Screens` child of
 * `Screen` elements, always with their languages. Reading fills a temporary record and assigns it
 * only after `Name` is found, so a failed read leaves the target unchanged; screens that fail to
 * read are left out.
 */
#include "core/screens/screen_list_xml.h"

#include <memory>
#include <string>

#include "core/project/xml_text.h"
#include "core/screens/screen_factory.h"

namespace nb {

bool ReadScreenListXml(const pugi::xml_node& listElement, CScreenListData& list) {
    CScreenListData read;
    if (!ReadChildText(listElement, "Name", read.name)) return false;
    ReadChildInteger(listElement, "Expanded", read.expanded);
    // A missing `VQ20Screens` gives an empty node in pugixml, so the loop runs zero times.
    for (const pugi::xml_node screenElement : listElement.child("VQ20Screens").children("Screen")) {
        if (std::shared_ptr<CWIZScreenBase> screen = ReadScreenXml(screenElement, true)) {
            read.screens.push_back(std::move(screen));
        }
    }
    list = std::move(read);
    return true;
}

pugi::xml_node WriteScreenListXml(pugi::xml_node parent, const CScreenListData& list) {
    pugi::xml_node element = parent.append_child("ScreenList");
    AppendTextElement(element, "Name", list.name);
    AppendIntegerElement(element, "Expanded", list.expanded);
    pugi::xml_node screensElement = element.append_child("VQ20Screens");
    for (const auto& object : list.screens) {
        // Entries that are null or not screens are skipped rather than written.
        if (const auto* screen = dynamic_cast<const CWIZScreenBase*>(object.get())) {
            screen->WriteXml(screensElement, true);
        }
    }
    return element;
}

std::vector<CScreenListData> ReadScreenListsXml(const pugi::xml_node& screenDataListsElement) {
    std::vector<CScreenListData> lists;
    for (const pugi::xml_node listElement : screenDataListsElement.children("ScreenList")) {
        CScreenListData list;
        // Lists without `Name` are left out; the others keep their document order.
        if (ReadScreenListXml(listElement, list)) lists.push_back(std::move(list));
    }
    return lists;
}

}  // namespace nb
