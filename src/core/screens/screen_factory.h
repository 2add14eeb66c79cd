#pragma once
// Creating screen records from their type codes, for the XML readers. (The
// archive creates them from class names through the class registry.)
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "core/screens/screen_base.h"

namespace nb {

// A new screen of that type, with its standard controls and events; null for
// a code that names no screen type.
std::shared_ptr<CWIZScreenBase> CreateScreenOfType(std::int32_t typeCode);

// Reads one `Screen` element: its `Type` chooses the class, which then reads
// the element. Null when `Type` is missing, names no screen type, or the
// screen fails to read (no `Name`).
std::shared_ptr<CWIZScreenBase> ReadScreenXml(const pugi::xml_node& screenElement, bool withLanguages);

}  // namespace nb
