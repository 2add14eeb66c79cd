#pragma once
// Archive class registration of the screen records.
#include "core/archive/class_registry.h"

namespace nb {

// Registers every screen, control, style and screen-list class by its
// archive class name: CWIZScreenBase, CWIZScreenNavigateBtnsBase,
// CWIZProgressScreenBase and the fourteen screen types, CWIZCtrlBase and the
// ten control types, CStyleData, CStyleControlAreaOffsets, CQBFont,
// CCustomCtrlInfo and CScreenListData. The event class and the language
// table classes that screens also hold are registered separately
// (RegisterEventClass, RegisterLanguageTableClasses).
void RegisterScreenClasses(CClassRegistry& registry);

}  // namespace nb
