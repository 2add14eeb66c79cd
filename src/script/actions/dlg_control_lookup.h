#pragma once
// Finding the control a Dlg action names: it must be on the screen on
// display and of the namespace's kind.
#include <cstdint>

#include "session/lua.h"
#include "ui/screens/control_view.h"

namespace nb {

class ScreenView;

// The control of that id and type code on the current screen, or null after
// setting 1150 (no screen), 1151 (no such id) or 1153 (another kind). With
// listBoxCodes every failure sets 1100 instead, as the list box actions report.
ControlView* FindDlgControl(lua_State* L, std::int32_t id, std::int32_t typeCode, bool listBoxCodes = false);

// The first argument as a control id, after the argument count is checked
// and the last error reset.
std::int32_t DlgControlId(lua_State* L, int requiredArgs);

// Applies the common fields of a SetProperties table (at index 2) that are
// present with the right type: Text (string), Visible, Enabled (booleans).
void ApplyCommonProperties(lua_State* L, ControlView& view, bool withEnabled);
// Pushes {Text, Visible[, Enabled]}.
void PushCommonProperties(lua_State* L, const ControlView& view, bool withEnabled);

}  // namespace nb
