#include "script/plugin_loader.h"

#include "core/text/strings.h"
#include "sys/file_system.h"

namespace nb {

namespace {
using RegisterActionsFn = int (*)(lua_State*);
using GetSdkVersionFn = int (*)();
}  // namespace

int PluginLoader::Load(const std::string& path) {
    for (const LoadedPlugin& loaded : modules_)
        if (EqualsNoCase(loaded.path, path)) return kPluginLoaded;
    if (path.empty() || !FileExists(path)) return kPluginFileMissing;
    unique_hmodule module(::LoadLibraryA(path.c_str()));
    if (!module) return kPluginLibraryFailed;
    auto registerActions = reinterpret_cast<RegisterActionsFn>(
        reinterpret_cast<void*>(::GetProcAddress(module.get(), "qbPlg_Action_RegisterActions")));
    auto sdkVersion = reinterpret_cast<GetSdkVersionFn>(
        reinterpret_cast<void*>(::GetProcAddress(module.get(), "qbPlg_GetSDKVersion")));
    const bool versionDemanded = minimumSdkVersion_ != -1;
    if (!registerActions || (versionDemanded && !sdkVersion)) return kPluginExportMissing;
    if (versionDemanded && sdkVersion() < minimumSdkVersion_) return kPluginVersionTooOld;
    registerActions(state_);
    lua_settop(state_, 0);
    modules_.push_back(LoadedPlugin{path, std::move(module)});
    return kPluginLoaded;
}

}  // namespace nb
