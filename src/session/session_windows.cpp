/*
 * DebugWindow is complete here, so its owner can be created and destroyed.
 */
#include "session/session_windows.h"

#include "ui/dialogs/debug_window.h"

namespace nb {

SessionWindows::SessionWindows() : debugWindowOwner_(std::make_unique<DebugWindow>()), debugWindow(*debugWindowOwner_) {}

SessionWindows::~SessionWindows() = default;

}  // namespace nb
