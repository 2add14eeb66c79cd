#pragma once
// Where each screen type puts its own controls inside the control area. The
// table in screen_layouts.cpp gives each screen type's code its layout; a
// type without one shows its controls where their records place them. Some
// types also react to their controls' messages before the screen's own
// handling.
#include <cstdint>

#include "core/records/type_table.h"

namespace nb {

class ScreenView;
struct ControlMessage;

// A screen type's layout: the type's code (the row of the same code in the
// table of screen types), the layout, and what it does with its controls'
// messages first (may be null).
struct ScreenLayoutRow {
    std::int32_t typeCode;
    void (*layout)(ScreenView& screen);
    void (*onMessage)(ScreenView& screen, ControlMessage& message);
};

using ScreenLayoutTable = RowTable<ScreenLayoutRow>;

// The layout of every screen type that has one.
ScreenLayoutTable ScreenLayouts();

void LayoutScreenType(ScreenView& screen, ScreenLayoutTable layouts = ScreenLayouts());
void ScreenTypeControlMessage(ScreenView& screen, ControlMessage& message, ScreenLayoutTable layouts = ScreenLayouts());

}  // namespace nb
