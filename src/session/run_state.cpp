/*
 * Sets the exit flag first, so the re-hooked lines already see it.
 */
#include "session/run_state.h"

#include "session/script_host.h"

namespace nb {

void RequestSessionExit(RunState& run, ScriptHost& script) {
    run.exitRequested = true;
    script.UpdateLineHook();
}

}  // namespace nb
