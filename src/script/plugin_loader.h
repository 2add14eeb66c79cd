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
    // The registration export raised an interpreter error (LastError() tells
    // which); the plug-in stays loaded, as some of its functions may be in use.
    kPluginRegistrationFailed = 5,
};

struct LoadedPlugin {
    std::string path;
    unique_hmodule module;
};

class PluginLoader {
public:
    explicit PluginLoader(int minimumSdkVersion = -1);

    void SetState(lua_State* L) { state_ = L; }
    // Loads the plug-in and lets it register its namespaces; 0 or one of the
    // failures above. The registration runs protected: an error in it is
    // reported, not raised.
    int Load(const std::string& path);
    // The interpreter's message when the last Load ended in kPluginRegistrationFailed.
    const std::string& LastError() const { return lastError_; }
    void UnloadAll() { modules_.clear(); }
    const std::vector<LoadedPlugin>& Modules() const { return modules_; }

private:
    lua_State* state_ = nullptr;
    int minimumSdkVersion_;
    std::vector<LoadedPlugin> modules_;
    std::string lastError_;
};

}  // namespace nb
