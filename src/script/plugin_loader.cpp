#include "script/plugin_loader.h"

#include "core/text/strings.h"
#include "script/plugin_api.h"
#include "script/plugin_boundary.h"
#include "sys/file_system.h"
#include "sys/library_load.h"

namespace nb {

namespace {
using GetSdkVersionFn = int (*)();
}  // namespace

PluginLoader::PluginLoader(int minimumSdkVersion) : minimumSdkVersion_(minimumSdkVersion) {
    KeepPluginApiExported();
}

int PluginLoader::Load(const std::string& path) {
    lastError_.clear();
    for (const LoadedPlugin& loaded : modules_)
        if (EqualsNoCase(loaded.path, path)) return kPluginLoaded;
    if (path.empty() || !FileExists(path)) return kPluginFileMissing;
    // The plug-in's own folder is searched for the libraries it needs; the
    // current folder is not.
    unique_hmodule module = LoadForeignLibrary(path);
    if (!module) return kPluginLibraryFailed;
    auto registerActions = reinterpret_cast<lua_CFunction>(
        reinterpret_cast<void*>(::GetProcAddress(module.get(), "qbPlg_Action_RegisterActions")));
    auto sdkVersion = reinterpret_cast<GetSdkVersionFn>(
        reinterpret_cast<void*>(::GetProcAddress(module.get(), "qbPlg_GetSDKVersion")));
    const bool versionDemanded = minimumSdkVersion_ != -1;
    if (!registerActions || (versionDemanded && !sdkVersion)) return kPluginExportMissing;
    if (versionDemanded && sdkVersion() < minimumSdkVersion_) return kPluginVersionTooOld;
    const int status = CallPluginRegistration(state_, registerActions, lastError_);
    // Even a registration that failed half-way may have left functions of the
    // library in the interpreter: the library stays loaded for them.
    modules_.push_back(LoadedPlugin{path, std::move(module)});
    return status == 0 ? kPluginLoaded : kPluginRegistrationFailed;
}

}  // namespace nb
