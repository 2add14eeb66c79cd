#pragma once
// Where each screen type puts its own controls inside the control area. The
// table in screen_layouts.cpp maps type codes to layouts; a type without one
// shows its controls where their records place them. Some types also react
// to their controls' messages before the screen's own handling.
namespace nb {

class ScreenView;
struct CScreenCtrlMsg;

void LayoutScreenType(ScreenView& screen);
void ScreenTypeControlMessage(ScreenView& screen, CScreenCtrlMsg& message);

}  // namespace nb
