#pragma once
// Creating control records from their type codes, for the XML readers.
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "core/screens/control_base.h"

namespace nb {

// A new control record of that type with its defaults; null for a code that
// names no control type.
std::shared_ptr<CWIZCtrlBase> CreateControlOfType(std::int32_t typeCode);

// Reads one `Control` element: its `Type` chooses the class, the rest is read
// into the new record. Null when `Type` is missing or names no control type.
std::shared_ptr<CWIZCtrlBase> ReadControlXml(const pugi::xml_node& controlElement);

}  // namespace nb
