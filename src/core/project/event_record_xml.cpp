/*
 * Converts event records to and from <Event> elements. The list functions build <Events> by
 * looping over the single-record functions.
 */
#include "core/project/event_record_xml.h"

#include "core/project/xml_text.h"

namespace nb {

bool ReadEventXml(const pugi::xml_node& eventElement, CQBEvent& event) {
    // Filling a fresh record and assigning only on success leaves `event` untouched on failure. It
    // also leaves Args empty when the element has no Args child.
    CQBEvent read;
    if (!ReadChildText(eventElement, "Name", read.Name) || !ReadChildText(eventElement, "Script", read.Script))
        return false;
    ReadChildText(eventElement, "Args", read.Args);
    event = read;
    return true;
}

pugi::xml_node WriteEventXml(pugi::xml_node parent, const CQBEvent& event) {
    pugi::xml_node element = parent.append_child("Event");
    AppendTextElement(element, "Name", event.Name);
    AppendTextElement(element, "Args", event.Args);
    AppendTextElement(element, "Script", event.Script);
    return element;
}

std::vector<CQBEvent> ReadEventListXml(const pugi::xml_node& eventsElement) {
    std::vector<CQBEvent> events;
    // Only children named Event are read; other children are ignored.
    for (const pugi::xml_node element : eventsElement.children("Event")) {
        CQBEvent event;
        if (ReadEventXml(element, event)) events.push_back(event);
    }
    return events;
}

pugi::xml_node WriteEventListXml(pugi::xml_node parent, const std::vector<CQBEvent>& events) {
    pugi::xml_node element = parent.append_child("Events");
    for (const CQBEvent& event : events) WriteEventXml(element, event);
    return element;
}

}  // namespace nb
