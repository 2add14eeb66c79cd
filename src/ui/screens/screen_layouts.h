#pragma once
// Where each screen type puts its own controls inside the control area. The
// table in screen_layouts.cpp maps type codes to layouts; a type without one
// shows its controls where their records place them.
namespace nb {

class ScreenView;

void LayoutScreenType(ScreenView& screen);

}  // namespace nb
