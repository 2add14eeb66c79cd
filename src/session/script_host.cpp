/*
 * Reads a boolean global; anything that is not a boolean reads false.
 */
#include "session/script_host.h"

namespace nb {

bool ScriptHost::GetGlobalBoolean(const char* name) {
    bool value = false;
    return TryGetGlobalBoolean(name, &value) && value;
}

}  // namespace nb
