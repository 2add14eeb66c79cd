/*
 * Keeps one process-wide watcher and passes each reached step's name to it when one is set.
 */
#include "session/update_steps.h"

namespace nb {

namespace {
UpdateStepWatcher g_watcher = nullptr;
}  // namespace

void WatchUpdateSteps(UpdateStepWatcher watcher) { g_watcher = watcher; }

void ReachUpdateStep(const char* step) {
    if (g_watcher) g_watcher(step);
}

}  // namespace nb
