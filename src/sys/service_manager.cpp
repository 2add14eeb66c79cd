/*
 * Controls system services through the service control manager. Each operation opens the manager
 * and reads the whole service list. FindService then resolves the caller's service name or display
 * name to the actual service name, and only that service is opened, with the access its step
 * needs. Start, stop, pause, continue and delete share RunControl, which first reads the current
 * state and treats an operation already done or under way as success. Failures come back as result
 * values, with the system's error kept in lastSystemError.
 */
#include "sys/service_manager.h"

#include <windows.h>

namespace nb {

namespace {

constexpr DWORD kReadAccess = SC_MANAGER_CONNECT | SC_MANAGER_ENUMERATE_SERVICE;
constexpr DWORD kInteractiveFlag = 0x100;  // SERVICE_INTERACTIVE_PROCESS

struct ServiceNames {
    std::string serviceName;
    std::string displayName;
};

bool SameText(const std::string& given, const char* actual) {
    // An empty given name never matches, so a caller passing only a display name skips the
    // service-name pass. The comparison ignores case.
    return !given.empty() && actual != nullptr && ::lstrcmpiA(given.c_str(), actual) == 0;
}

// The whole list, read in as many rounds as the manager needs.
bool ListServices(SC_HANDLE manager, std::vector<ServiceNames>& services) {
    std::vector<BYTE> buffer(32 * 1024);
    DWORD resume = 0;
    for (;;) {
        DWORD needed = 0;
        DWORD count = 0;
        auto* entries = reinterpret_cast<ENUM_SERVICE_STATUSA*>(buffer.data());
        // The resume handle carries the position between rounds, so each round returns only
        // entries not yet seen.
        const BOOL complete = ::EnumServicesStatusA(manager, SERVICE_WIN32 | SERVICE_DRIVER, SERVICE_STATE_ALL, entries,
                                                    static_cast<DWORD>(buffer.size()), &needed, &count, &resume);
        if (!complete && ::GetLastError() != ERROR_MORE_DATA) return false;
        for (DWORD i = 0; i < count; ++i) {
            // The entry names point into the buffer, which the next round overwrites, so they are
            // copied into strings here.
            services.push_back({entries[i].lpServiceName ? entries[i].lpServiceName : "",
                                entries[i].lpDisplayName ? entries[i].lpDisplayName : ""});
        }
        if (complete) return true;
        // Nothing fitted: the next entry alone needs a bigger buffer.
        if (count == 0) {
            // If the system returns nothing yet asks for no more room than the buffer already has,
            // another round would loop forever, so the list counts as unreadable.
            if (needed <= buffer.size()) return false;
            buffer.resize(needed);
        }
    }
}

// The service name of the matching service: a service-name match anywhere in
// the list wins over a display-name match.
ServiceResult FindService(SC_HANDLE manager, const std::string& displayName, const std::string& serviceName,
                          std::string& found) {
    std::vector<ServiceNames> services;
    if (!ListServices(manager, services)) return ServiceResult::ListUnreadable;
    // Service names are checked across the whole list first. A service-name match therefore wins
    // even when another service's display name appears earlier in the list.
    for (const ServiceNames& s : services) {
        if (SameText(serviceName, s.serviceName.c_str())) {
            found = s.serviceName;
            return ServiceResult::Done;
        }
    }
    for (const ServiceNames& s : services) {
        if (SameText(displayName, s.displayName.c_str())) {
            found = s.serviceName;
            return ServiceResult::Done;
        }
    }
    return ServiceResult::NotFound;
}

// Opens the service list for reading into `manager` and finds the service in
// it; the system's error goes to `systemError` when the list cannot be opened.
ServiceResult OpenAndFindService(const std::string& displayName, const std::string& serviceName,
                                 unique_schandle& manager, std::string& name, DWORD& systemError) {
    // The handle stays open in the caller's manager, so the found service can be opened with it
    // afterwards.
    manager.reset(::OpenSCManagerA(nullptr, nullptr, kReadAccess));
    if (!manager) {
        systemError = ::GetLastError();
        return ServiceResult::ListUnreadable;
    }
    return FindService(manager.get(), displayName, serviceName, name);
}

bool ReadState(SC_HANDLE manager, const std::string& name, ServiceState& state) {
    unique_schandle service(::OpenServiceA(manager, name.c_str(), SERVICE_QUERY_STATUS));
    SERVICE_STATUS status{};
    if (!service || !::QueryServiceStatus(service.get(), &status)) return false;
    // Only states 1 to 7, from SERVICE_STOPPED to SERVICE_PAUSED, are cast to ServiceState. Any
    // other value reads as NotFound, while the call still reports success.
    state = status.dwCurrentState >= SERVICE_STOPPED && status.dwCurrentState <= SERVICE_PAUSED
                ? static_cast<ServiceState>(status.dwCurrentState)
                : ServiceState::NotFound;
    return true;
}

ServiceCreateResult CreateFailure(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED: return ServiceCreateResult::AccessDenied;
        case ERROR_CIRCULAR_DEPENDENCY: return ServiceCreateResult::CircularDependency;
        case ERROR_DUP_NAME: return ServiceCreateResult::DuplicateName;
        case ERROR_INVALID_HANDLE: return ServiceCreateResult::InvalidHandle;
        case ERROR_INVALID_NAME: return ServiceCreateResult::InvalidName;
        case ERROR_INVALID_PARAMETER: return ServiceCreateResult::InvalidParameter;
        case ERROR_INVALID_SERVICE_ACCOUNT: return ServiceCreateResult::InvalidAccount;
        case ERROR_SERVICE_EXISTS: return ServiceCreateResult::ServiceExists;
        default: return ServiceCreateResult::Failed;
    }
}

DWORD ServiceTypeFor(int serviceType, bool interactive) {
    switch (serviceType) {
        // The interactive bit is added only for the two process types, never for the driver types.
        case 1: return SERVICE_WIN32_SHARE_PROCESS | (interactive ? kInteractiveFlag : 0);
        case 2: return SERVICE_KERNEL_DRIVER;
        case 3: return SERVICE_FILE_SYSTEM_DRIVER;
        default: return SERVICE_WIN32_OWN_PROCESS | (interactive ? kInteractiveFlag : 0);
    }
}

DWORD StartTypeFor(int startType) {
    // 0, 1, 2 and 4 pass through unchanged. Any other value becomes demand start, which is also
    // what 3 stands for.
    return startType == 0 || startType == 1 || startType == 2 || startType == 4 ? static_cast<DWORD>(startType)
                                                                                : SERVICE_DEMAND_START;
}

DWORD ErrorControlFor(int errorControl) {
    // 0, 2 and 3 pass through unchanged; 1 and anything else become SERVICE_ERROR_NORMAL.
    return errorControl == 0 || errorControl == 2 || errorControl == 3 ? static_cast<DWORD>(errorControl)
                                                                       : SERVICE_ERROR_NORMAL;
}

// Names each followed by a zero, and one more zero at the end. Empty names are
// left out, since one would end the list early. False when the list would not
// fit in kMaxDependencyListLength characters.
bool DependencyList(const std::vector<std::string>& names, std::string& list) {
    list.clear();
    for (const std::string& name : names) {
        // For {"A", "", "B"} the list is "A\0B\0\0"; no names at all give a single zero.
        if (name.empty()) continue;
        list += name;
        list += '\0';
    }
    list += '\0';
    return list.size() <= kMaxDependencyListLength;
}

}  // namespace

const char* ServiceStateName(ServiceState state) {
    switch (state) {
        case ServiceState::Stopped: return "STOPPED";
        case ServiceState::StartPending: return "START_PENDING";
        case ServiceState::StopPending: return "STOP_PENDING";
        case ServiceState::Running: return "RUNNING";
        case ServiceState::ContinuePending: return "CONTINUE_PENDING";
        case ServiceState::PausePending: return "PAUSE_PENDING";
        case ServiceState::Paused: return "PAUSED";
        // NotFound leaves the switch and shares the final return with any value outside the
        // enumeration.
        case ServiceState::NotFound: break;
    }
    return "NOT_FOUND";
}

std::string SafeServiceName(const std::string& name) {
    std::string safe = name;
    for (char& c : safe) {
        // Both kinds of slash are replaced: a/b\c becomes a_b_c.
        if (c == '\\' || c == '/') c = '_';
    }
    return safe;
}

ServiceResult ServiceManager::QueryService(const std::string& displayName, const std::string& serviceName,
                                                ServiceState& state) {
    state = ServiceState::NotFound;
    unique_schandle manager;
    std::string name;
    const ServiceResult found = OpenAndFindService(displayName, serviceName, manager, name, lastSystemError);
    // A missing service is not an error for a query: it returns Done with the state left at
    // NotFound.
    if (found == ServiceResult::NotFound) return ServiceResult::Done;
    if (found != ServiceResult::Done) return found;
    if (!ReadState(manager.get(), name, state)) {
        lastSystemError = ::GetLastError();
        return ServiceResult::StatusUnreadable;
    }
    return ServiceResult::Done;
}

ServiceResult ServiceManager::StartService(const std::string& displayName, const std::string& serviceName,
                                                const std::vector<std::string>& arguments) {
    return RunControl(displayName, serviceName, Control::Start, arguments);
}

ServiceResult ServiceManager::StopService(const std::string& displayName, const std::string& serviceName) {
    return RunControl(displayName, serviceName, Control::Stop, {});
}

ServiceResult ServiceManager::PauseService(const std::string& displayName, const std::string& serviceName) {
    return RunControl(displayName, serviceName, Control::Pause, {});
}

ServiceResult ServiceManager::ContinueService(const std::string& displayName, const std::string& serviceName) {
    return RunControl(displayName, serviceName, Control::Continue, {});
}

ServiceResult ServiceManager::DeleteService(const std::string& displayName, const std::string& serviceName) {
    return RunControl(displayName, serviceName, Control::Delete, {});
}

ServiceResult ServiceManager::RunControl(const std::string& displayName, const std::string& serviceName,
                                              Control control, const std::vector<std::string>& arguments) {
    unique_schandle manager;
    std::string name;
    const ServiceResult found = OpenAndFindService(displayName, serviceName, manager, name, lastSystemError);
    // Deleting a service that is not there counts as done; every other control needs the service
    // to exist.
    if (found == ServiceResult::NotFound && control == Control::Delete) return ServiceResult::Done;
    if (found != ServiceResult::Done) return found;

    ServiceState state = ServiceState::NotFound;
    if (!ReadState(manager.get(), name, state)) {
        lastSystemError = ::GetLastError();
        return ServiceResult::StatusUnreadable;
    }
    DWORD access = 0;
    DWORD request = 0;
    switch (control) {
        case Control::Start:
            // A control already in effect or under way returns Done without opening the service,
            // so repeating a call changes nothing.
            if (state == ServiceState::Running || state == ServiceState::StartPending) return ServiceResult::Done;
            access = SERVICE_START;
            break;
        case Control::Stop:
            if (state == ServiceState::Stopped || state == ServiceState::StopPending) return ServiceResult::Done;
            access = SERVICE_STOP;
            request = SERVICE_CONTROL_STOP;
            break;
        case Control::Pause:
            if (state == ServiceState::Paused || state == ServiceState::PausePending) return ServiceResult::Done;
            access = SERVICE_PAUSE_CONTINUE;
            request = SERVICE_CONTROL_PAUSE;
            break;
        case Control::Continue:
            if (state == ServiceState::Running || state == ServiceState::StartPending) return ServiceResult::Done;
            access = SERVICE_PAUSE_CONTINUE;
            request = SERVICE_CONTROL_CONTINUE;
            break;
        case Control::Delete: access = DELETE; break;
    }

    unique_schandle service(::OpenServiceA(manager.get(), name.c_str(), access));
    BOOL ok = FALSE;
    if (service) {
        if (control == Control::Start) {
            std::vector<const char*> values;
            // The pointers stay valid because arguments outlives the call. An empty list is passed
            // as a null array.
            for (const std::string& a : arguments) values.push_back(a.c_str());
            ok = ::StartServiceA(service.get(), static_cast<DWORD>(values.size()),
                                 values.empty() ? nullptr : values.data());
        } else if (control == Control::Delete) {
            ok = ::DeleteService(service.get());
        } else {
            SERVICE_STATUS status{};
            ok = ::ControlService(service.get(), request, &status);
        }
    }
    if (ok) return ServiceResult::Done;
    // Also reached when the service could not be opened with the chosen access; the error then
    // comes from OpenServiceA.
    lastSystemError = ::GetLastError();
    return ServiceResult::ControlFailed;
}

ServiceCreateResult ServiceManager::CreateService(const ServiceDefinition& definition) {
    const std::string serviceName = SafeServiceName(definition.serviceName);
    ServiceState state = ServiceState::NotFound;
    // The lookup uses both the cleaned name and the display name. A service matching either, in
    // any state, counts as existing and is left unchanged.
    const ServiceResult query = QueryService(definition.displayName, serviceName, state);
    if (query == ServiceResult::ListUnreadable) return ServiceCreateResult::ListUnreadable;
    if (query == ServiceResult::StatusUnreadable) return ServiceCreateResult::StatusUnreadable;
    if (state != ServiceState::NotFound) return ServiceCreateResult::Done;

    std::string dependencies;
    if (!DependencyList(definition.dependencies, dependencies)) {
        lastSystemError = ERROR_INVALID_PARAMETER;
        return ServiceCreateResult::InvalidParameter;
    }
    // Display names longer than 256 characters are cut to their first 256.
    const std::string displayName = definition.displayName.substr(0, 256);
    // An empty account, or "LocalSystem" in any letter case, passes no account and no password,
    // which runs the service as LocalSystem.
    const bool localSystem =
        definition.account.empty() || ::lstrcmpiA(definition.account.c_str(), "LocalSystem") == 0;

    // The manager is opened again with the right to create services, which the read-only handle
    // used for the lookup lacks.
    unique_schandle manager(::OpenSCManagerA(nullptr, nullptr, kReadAccess | SC_MANAGER_CREATE_SERVICE));
    if (!manager) {
        lastSystemError = ::GetLastError();
        return CreateFailure(lastSystemError);
    }
    unique_schandle service(::CreateServiceA(
        manager.get(), serviceName.c_str(), displayName.c_str(), SERVICE_ALL_ACCESS,
        ServiceTypeFor(definition.serviceType, definition.interactive), StartTypeFor(definition.startType),
        ErrorControlFor(definition.errorControl), definition.binaryPath.c_str(),
        definition.loadOrderGroup.empty() ? nullptr : definition.loadOrderGroup.c_str(), nullptr,
        dependencies.c_str(), localSystem ? nullptr : definition.account.c_str(),
        localSystem ? nullptr : definition.password.c_str()));
    if (!service) {
        lastSystemError = ::GetLastError();
        return CreateFailure(lastSystemError);
    }
    return ServiceCreateResult::Done;
}

}  // namespace nb
