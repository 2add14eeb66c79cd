#pragma once
// Action plug-ins: libraries that register namespaces of their own into the
// interpreter. Once loaded a plug-in stays loaded until the list is destroyed,
// which happens after the interpreter state is closed.
#include <string>
#include <vector>

#include "session/lua.h"
#include "sys/handle.h"

namespace nb {

enum PluginLoadResult {
    kPluginLoaded = 0,
    kPluginFileMissing = 1,
    kPluginLibraryFailed = 2,
    kPluginExportMissing = 3,
    kPluginVersionTooOld = 4,
};

struct LoadedPlugin {
    std::string path;
    unique_hmodule module;
};

class PluginLoader {
public:
    explicit PluginLoader(int minimumSdkVersion = -1) : minimumSdkVersion_(minimumSdkVersion) {}

    void SetState(lua_State* L) { state_ = L; }
    int Load(const std::string& path);
    void UnloadAll() { modules_.clear(); }
    const std::vector<LoadedPlugin>& Modules() const { return modules_; }

private:
    lua_State* state_ = nullptr;
    int minimumSdkVersion_;
    std::vector<LoadedPlugin> modules_;
};

}  // namespace nb
