#pragma once
// Resource and command numbers of the main window and its tray icon; the
// resource scripts write the same numbers.
#include "ui/application_icon.h"

namespace nb {

constexpr unsigned kEngineIconId = kApplicationIconId;
constexpr unsigned kTrayMenuId = 144;  // also the tray icon's notification id
constexpr unsigned kTrayRestoreCommand = 32775;  // the icon's default command
constexpr unsigned kTrayMinimizeCommand = 32776;
constexpr unsigned kTrayExitCommand = 32777;

}  // namespace nb
