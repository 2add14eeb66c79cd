#pragma once
// Loading libraries that a script or a project names (DLL.CallFunction, action
// plug-ins) without letting a planted library in the current folder stand in
// for one of their dependencies.
#include <string>

#include "sys/handle.h"

namespace nb {

// A path with a folder in it (made absolute against the current folder when it
// is relative) loads that file; the libraries it needs are searched for in its
// own folder, then in the application's folder and the system's, never in the
// current folder. A bare file name is searched for in the application's and
// the system's folders only. Systems that predate these search flags get the
// older altered search order for a path, and the plain one for a name.
unique_hmodule LoadForeignLibrary(const std::string& path);

}  // namespace nb
