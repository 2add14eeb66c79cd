#pragma once
// Windows services through the service control manager. A service is named by
// a display name and a service name: it matches when its service name equals
// the given service name, or else when its display name equals the given
// display name, both without regard to case. Every Win32 service and driver
// in every state is searched.
#include <string>
#include <vector>

#include "sys/handle.h"

namespace nb {

// The states as the service control manager numbers them, and NotFound.
enum class ServiceState {
    NotFound = 0,
    Stopped = 1,
    StartPending = 2,
    StopPending = 3,
    Running = 4,
    ContinuePending = 5,
    PausePending = 6,
    Paused = 7,
};

// "STOPPED", "RUNNING", ... and "NOT_FOUND".
const char* ServiceStateName(ServiceState state);

enum class ServiceResult {
    Done = 0,
    ListUnreadable = 1,    // the manager could not be opened or the list read
    StatusUnreadable = 2,  // the service could not be opened or queried
    NotFound = 3,
    ControlFailed = 4,     // the request itself failed; see lastSystemError
};

enum class ServiceCreateResult {
    Done = 0,  // created, or a matching service was already there
    ListUnreadable = 1,
    StatusUnreadable = 2,
    Failed = 3,
    AccessDenied = 4,
    CircularDependency = 5,
    DuplicateName = 6,
    InvalidHandle = 7,
    InvalidName = 8,
    InvalidParameter = 9,  // also a dependency list too long to pass
    InvalidAccount = 10,
    ServiceExists = 11,
};

struct ServiceDefinition {
    std::string displayName;
    std::string serviceName;  // "\" and "/" become "_"
    std::string binaryPath;
    int serviceType = 0;  // 1 shared process, 2 kernel driver, 3 file-system driver, else own process
    bool interactive = false;
    int startType = 3;     // 0 boot, 1 system, 2 automatic, 4 disabled, else on demand (3)
    int errorControl = 1;  // 0 ignore, 2 severe, 3 critical, else normal (1)
    std::string loadOrderGroup;
    std::vector<std::string> dependencies;
    std::string account;  // empty or "LocalSystem": the local system account, no password
    std::string password;
};

// The longest dependency list the manager is given, counting every
// terminating zero.
constexpr size_t kMaxDependencyListLength = 2048;

// Service names cannot hold path separators; they become "_" so that
// "My/Svc" is created as "My_Svc".
std::string SafeServiceName(const std::string& name);

// Controls skipped because the service is already in (or on its way to) the
// asked state count as done. Every call opens and closes its own manager handle.
class ServiceManager {
public:
    ServiceResult QueryService(const std::string& displayName, const std::string& serviceName, ServiceState& state);
    ServiceResult StartService(const std::string& displayName, const std::string& serviceName,
                               const std::vector<std::string>& arguments);
    ServiceResult StopService(const std::string& displayName, const std::string& serviceName);
    ServiceResult PauseService(const std::string& displayName, const std::string& serviceName);
    ServiceResult ContinueService(const std::string& displayName, const std::string& serviceName);
    // A missing service counts as deleted.
    ServiceResult DeleteService(const std::string& displayName, const std::string& serviceName);
    ServiceCreateResult CreateService(const ServiceDefinition& definition);

    // The system's error code of the last failed request.
    DWORD lastSystemError = 0;

private:
    enum class Control { Start, Stop, Pause, Continue, Delete };
    ServiceResult RunControl(const std::string& displayName, const std::string& serviceName, Control control,
                             const std::vector<std::string>& arguments);
};

}  // namespace nb
