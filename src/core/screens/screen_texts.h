#pragma once
// Which text of a screen's language table each control shows, and what a
// screen shows for a text its tables lack.
#include <cstdint>
#include <string>

#include "core/screens/control_base.h"

namespace nb {

// The string id of the control on a screen of that type: the screen type's
// own id for the controls it makes itself, else the control type's numbered
// id (the number is the control id minus the type's first id, plus one).
// Empty for a control type without ids, and for an id so far below the
// type's first id that its number is no int.
std::string ControlStringId(std::int32_t screenType, const CWIZCtrlBase& control);

// The default text for a string id on a screen of that type; false when the
// screen has no default for it.
bool DefaultScreenText(std::int32_t screenType, const std::string& stringId, std::string* text);

}  // namespace nb
