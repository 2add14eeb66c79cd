// Service: Windows services through the service control manager. A service is
// named by its display name and, optionally, its service name.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <string>
#include <vector>

#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "sys/message_pump.h"
#include "sys/service_manager.h"

namespace nb {

namespace {

// The table's values that are texts or numbers, in traversal order.
std::vector<std::string> TableTexts(lua_State* L, int index) {
    std::vector<std::string> texts;
    // A left-out or nil argument yields an empty list.
    if (!OptionalTable(L, index, Nil::IsAbsent)) return texts;
    lua_pushnil(L);
    // index is an absolute argument position, so it stays valid while keys and values are pushed.
    while (lua_next(L, index) != 0) {
        if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
            lua_pushvalue(L, -1);  // converting a copy keeps lua_next's key intact
            size_t length = 0;
            const char* text = lua_tolstring(L, -1, &length);
            texts.emplace_back(text, length);
            lua_pop(L, 1);
        }
        // Pops the value and leaves the key for the next lua_next.
        lua_pop(L, 1);
    }
    return texts;
}

// controlFailed is the action's own code for a failed control request; the other results map to
// codes shared by every action.
int CodeFor(ServiceResult result, int controlFailed) {
    switch (result) {
        case ServiceResult::Done: return 0;
        case ServiceResult::ListUnreadable: return err::kErrServiceIterateFailed;
        case ServiceResult::StatusUnreadable: return err::kErrServiceQueryFailed;
        case ServiceResult::NotFound: return err::kErrServiceNotFound;
        case ServiceResult::ControlFailed: break;
    }
    return controlFailed;
}

int CodeFor(ServiceCreateResult result) {
    switch (result) {
        case ServiceCreateResult::Done: return 0;
        case ServiceCreateResult::StatusUnreadable: return err::kErrServiceQueryFailed;
        case ServiceCreateResult::Failed: return err::kErrServiceCreateFailed;
        case ServiceCreateResult::AccessDenied:
        case ServiceCreateResult::CircularDependency:
        case ServiceCreateResult::DuplicateName:
        case ServiceCreateResult::InvalidHandle:
        case ServiceCreateResult::InvalidName:
        case ServiceCreateResult::InvalidParameter:
        case ServiceCreateResult::InvalidAccount:
        case ServiceCreateResult::ServiceExists:
            // 3410 access denied ... 3417 the service exists, in the order of the results.
            return 3410 + static_cast<int>(result) - static_cast<int>(ServiceCreateResult::AccessDenied);
        case ServiceCreateResult::ListUnreadable: break;
    }
    // ListUnreadable ends here, and so does any value not named above.
    return err::kErrServiceIterateFailed;
}

// Waits about one second, keeping the windows of the session responsive.
void WaitOneSecond() {
    const DWORD start = ::GetTickCount();
    for (;;) {
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound.
        const DWORD passed = ::GetTickCount() - start;
        if (passed >= 1000) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000 - passed, QS_ALLINPUT);
        DrainMessageQueue();
    }
}

// Reads the state once now and then once a second, at most `seconds` more
// times, until the service reports that it has stopped.
bool WaitUntilStopped(const std::string& displayName, const std::string& serviceName, int seconds) {
    // A service that has disappeared counts as stopped.
    ServiceManager services;
    for (int round = 0;; ++round) {
        ServiceState state = ServiceState::NotFound;
        const ServiceResult result = services.QueryService(displayName, serviceName, state);
        if (result == ServiceResult::Done && (state == ServiceState::Stopped || state == ServiceState::NotFound)) {
            return true;
        }
        // With seconds 3 the state is read at rounds 0 to 3, four reads with three waits between,
        // and the call fails after the last read.
        if (round >= seconds) return false;
        WaitOneSecond();
    }
}

int svc_Query(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string displayName = CheckString(L, 1);
    const std::string serviceName = OptionalString(L, 2, Nil::IsAbsent);
    ServiceManager services;
    ServiceState state = ServiceState::NotFound;
    const ServiceResult result = services.QueryService(displayName, serviceName, state);
    SetLastErrorViaScript(L, CodeFor(result, err::kErrServiceQueryFailed));
    // The state's enum value is the result; -1 when the query did not complete.
    lua_pushnumber(L, result == ServiceResult::Done ? static_cast<int>(state) : -1);
    return 1;
}

int svc_Start(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string displayName = CheckString(L, 1);
    const std::string serviceName = OptionalString(L, 2, Nil::IsAbsent);
    // Texts and numbers from argument 3 become the start arguments; other entries are skipped.
    const std::vector<std::string> arguments = TableTexts(L, 3);
    ServiceManager services;
    return FinishWithoutResult(L, CodeFor(services.StartService(displayName, serviceName, arguments), err::kErrServiceStartFailed));
}

int svc_Stop(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string displayName = CheckString(L, 1);
    const std::string serviceName = OptionalString(L, 2, Nil::IsAbsent);
    const int waitSeconds = OptionalInteger(L, 3, Nil::IsAbsent, 0);
    ServiceManager services;
    const int code = CodeFor(services.StopService(displayName, serviceName), err::kErrServiceStopFailed);
    // Waiting follows only a successful stop request with a positive wait; otherwise the request's
    // own code is final.
    if (code != 0 || waitSeconds <= 0) return FinishWithoutResult(L, code);
    // A service still running after the wait gives the stop-failed code, even though the request
    // itself succeeded.
    return FinishWithoutResult(L, WaitUntilStopped(displayName, serviceName, waitSeconds) ? 0 : err::kErrServiceStopFailed);
}

int svc_Pause(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string displayName = CheckString(L, 1);
    const std::string serviceName = OptionalString(L, 2, Nil::IsAbsent);
    ServiceManager services;
    return FinishWithoutResult(L, CodeFor(services.PauseService(displayName, serviceName), err::kErrServicePauseFailed));
}

int svc_Continue(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string displayName = CheckString(L, 1);
    const std::string serviceName = OptionalString(L, 2, Nil::IsAbsent);
    ServiceManager services;
    return FinishWithoutResult(L, CodeFor(services.ContinueService(displayName, serviceName), err::kErrServiceContinueFailed));
}

int svc_Delete(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string displayName = CheckString(L, 1);
    const std::string serviceName = OptionalString(L, 2, Nil::IsAbsent);
    ServiceManager services;
    return FinishWithoutResult(L, CodeFor(services.DeleteService(displayName, serviceName), err::kErrServiceDeleteFailed));
}

int svc_Create(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    ServiceDefinition definition;
    definition.binaryPath = CheckString(L, 1);
    definition.displayName = CheckString(L, 2);
    definition.serviceName = OptionalString(L, 3, Nil::IsAbsent);
    // Left-out or nil values take the defaults shown here, and CreateService receives them as they
    // are.
    definition.serviceType = OptionalInteger(L, 4, Nil::IsAbsent, 0);
    definition.interactive = OptionalBoolean(L, 5, Nil::IsAbsent, false);
    definition.startType = OptionalInteger(L, 6, Nil::IsAbsent, 3);
    definition.errorControl = OptionalInteger(L, 7, Nil::IsAbsent, 1);
    definition.loadOrderGroup = OptionalString(L, 8, Nil::IsAbsent);
    // Argument 9, the tag, is only ever an answer of the system; it is not passed.
    definition.dependencies = TableTexts(L, 10);
    definition.account = OptionalString(L, 11, Nil::IsAbsent);
    definition.password = OptionalString(L, 12, Nil::IsAbsent);
    ServiceManager services;
    return FinishWithoutResult(L, CodeFor(services.CreateService(definition)));
}

// Names exposed under the Service namespace; the null pair ends the list.
const luaL_Reg kServiceActions[] = {
    {"Continue", svc_Continue},
    {"Create", svc_Create},
    {"Delete", svc_Delete},
    {"Pause", svc_Pause},
    {"Query", svc_Query},
    {"Start", svc_Start},
    {"Stop", svc_Stop},
    {nullptr, nullptr},
};

}  // namespace

void RegisterServiceActions(lua_State* L) { RegisterNamespace(L, "Service", kServiceActions); }

}  // namespace nb
