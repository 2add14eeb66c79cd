#pragma once
// The screen types: one table with a row per type (its type code, its stored
// class name and how to make a new screen, taken from the class), read by the
// factory below and by the archive's class registry (RegisterScreenClasses).
// Adding a type is one class and one row; see docs/ARCHITECTURE.md.
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "core/records/type_table.h"
#include "core/screens/screen_base.h"

namespace nb {

using ScreenTypeTable = TypeTable<CWIZScreenBase>;

// Every screen type a project can hold.
ScreenTypeTable ScreenTypes();

// A new screen of that type, with its standard controls and events; null for
// a code that names no screen type of the table.
std::shared_ptr<CWIZScreenBase> CreateScreenOfType(std::int32_t typeCode, ScreenTypeTable types = ScreenTypes());

// Reads one `Screen` element: its `Type` chooses the class, which then reads
// the element. Null when `Type` is missing, names no screen type, or the
// screen fails to read (no `Name`).
std::shared_ptr<CWIZScreenBase> ReadScreenXml(const pugi::xml_node& screenElement, bool withLanguages,
                                              ScreenTypeTable types = ScreenTypes());

}  // namespace nb
