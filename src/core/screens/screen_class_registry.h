#pragma once
// Archive class registration of the screen records.
#include "core/archive/class_registry.h"

namespace nb {

// Registers every screen, control and style class by its archive class
// name: the screen types and the control kinds from their tables
// (ScreenTypes, ControlKinds), and the classes that are neither:
// CWIZScreenBase, CWIZScreenNavigateBtnsBase, CWIZProgressScreenBase,
// CCustomCtrlInfo, CWIZCtrlBase, CStyleData, CStyleControlAreaOffsets and
// CQBFont. Screens also hold events and language tables, and sit in screen
// lists: those classes belong to the project data (RegisterProjectClasses),
// so reading a screen needs both registrations.
void RegisterScreenClasses(ClassRegistry& registry);

// Every class a project file can name (RegisterProjectClasses and
// RegisterScreenClasses), in one registry made on first use and never
// changed after; what the engine, nbpack and the fuzz harness read with.
const ClassRegistry& ProjectFileClassRegistry();

}  // namespace nb
