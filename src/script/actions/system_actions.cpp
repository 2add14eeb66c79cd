// System: operating system, memory, processes, dates and restarts.
#include "script/actions/system_actions.h"

#include "script/actions/namespaces.h"

namespace nb {

void RegisterSystemActions(lua_State* L) {
    RegisterSystemInfoActions(L);
    RegisterSystemProcessActions(L);
    RegisterSystemChangeActions(L);
}

}  // namespace nb
