#pragma once
// The XML form of event records, as screens and server files carry them:
//   <Events><Event><Name/><Args/><Script/></Event>...</Events>
// Texts are written as escaped character data. An XML parser hands line ends
// back as LF alone, so a script's CR LF comes back from XML as LF.
#include <vector>

#include <pugixml.hpp>

#include "core/project/event_record.h"

namespace nb {

// Reads one <Event>. Name and Script are required (false, `event` untouched,
// without them); Args is optional and empty when missing.
bool ReadEventXml(const pugi::xml_node& eventElement, CQBEvent& event);
// Appends <Event> with Name, Args and Script, in that order.
pugi::xml_node WriteEventXml(pugi::xml_node parent, const CQBEvent& event);

// Every <Event> child of an <Events> element, in order; records that fail to
// read are dropped.
std::vector<CQBEvent> ReadEventListXml(const pugi::xml_node& eventsElement);
// Appends <Events> holding one <Event> per record.
pugi::xml_node WriteEventListXml(pugi::xml_node parent, const std::vector<CQBEvent>& events);

}  // namespace nb
