#pragma once
// Who runs the engine: the registered owner of the machine and whether the
// user is an administrator.
#include <string>

namespace nb {

struct AdminStatus {
    bool isAdmin = false;
    bool limitedToken = false;  // an administrator running without elevation
};

// From the token of the calling thread (or the process): membership of the
// built-in Administrators group, then, from version 6 on, the elevation type.
AdminStatus ReadAdminStatus(bool nt, unsigned majorVersion);

}  // namespace nb
