#pragma once
// The control kinds: one table with a row per kind (its type code, its
// stored class name and how to make a new record, taken from the class), read
// by the factory below and by the archive's class registry
// (RegisterScreenClasses). Adding a kind is one class and one row; see
// docs/ARCHITECTURE.md.
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "core/records/type_table.h"
#include "core/screens/control_base.h"

namespace nb {

using ControlKindTable = TypeTable<CWIZCtrlBase>;

// Every control kind a project can hold.
ControlKindTable ControlKinds();

// A new control record of that type with its defaults; null for a code that
// names no control kind of the table.
std::shared_ptr<CWIZCtrlBase> CreateControlOfType(std::int32_t typeCode, ControlKindTable kinds = ControlKinds());

// Reads one `Control` element: its `Type` chooses the class, the rest is read
// into the new record. Null when `Type` is missing or names no control kind.
std::shared_ptr<CWIZCtrlBase> ReadControlXml(const pugi::xml_node& controlElement,
                                             ControlKindTable kinds = ControlKinds());

}  // namespace nb
