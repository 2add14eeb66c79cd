/*
 * Loads COM libraries to run their self-registration exports and registers type libraries from
 * their files.
 */
#include "sys/com_registration.h"

#include <windows.h>
#include <oleauto.h>

#include <memory>

#include "sys/ansi_text.h"
#include "sys/handle.h"

namespace nb {

namespace {

using ServerFunction = HRESULT(STDAPICALLTYPE*)();

struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};

}  // namespace

ServerCallResult CallServerRegistration(const std::string& path, bool registering, std::int32_t& result) {
    unique_hmodule library(::LoadLibraryA(path.c_str()));
    if (!library) return ServerCallResult::LoadFailed;
    // The export is looked up by name. result is written only when the export was found and
    // called, and it then holds the export's HRESULT.
    auto call = reinterpret_cast<ServerFunction>(reinterpret_cast<void*>(
        ::GetProcAddress(library.get(), registering ? "DllRegisterServer" : "DllUnregisterServer")));
    if (!call) return ServerCallResult::ExportMissing;
    result = static_cast<std::int32_t>(call());
    return ServerCallResult::Called;
}

TypeLibResult RegisterTypeLibrary(const std::string& path) {
    const std::wstring widePath = AnsiToWide(path);
    ITypeLib* raw = nullptr;
    // REGKIND_NONE loads the type library without registering it, so registration happens only
    // through the explicit call below. The path is copied there because RegisterTypeLib takes a
    // writable string.
    if (widePath.empty() || FAILED(::LoadTypeLibEx(widePath.c_str(), REGKIND_NONE, &raw)) || !raw)
        return TypeLibResult::LoadFailed;
    std::unique_ptr<ITypeLib, ComRelease> library(raw);
    std::wstring registeredPath = widePath;
    return SUCCEEDED(::RegisterTypeLib(library.get(), &registeredPath[0], nullptr)) ? TypeLibResult::Registered
                                                                                     : TypeLibResult::RegisterFailed;
}

}  // namespace nb
