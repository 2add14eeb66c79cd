#pragma once
// The interpreter's C API that the engine exports to action plug-ins
// (plugin_api.cpp). The exports live in a library the engine links
// statically, so the linker keeps them only when something refers to their
// object file: the plug-in loader calls this.
namespace nb {

void KeepPluginApiExported();

}  // namespace nb
