#pragma once
// Self-registration of COM libraries and registration of type libraries.
#include <cstdint>
#include <string>

namespace nb {

enum class ServerCallResult { Called, LoadFailed, ExportMissing };

// Loads the library and calls DllRegisterServer (or DllUnregisterServer);
// `result` is what the export returned.
ServerCallResult CallServerRegistration(const std::string& path, bool registering, std::int32_t& result);

enum class TypeLibResult { Registered, LoadFailed, RegisterFailed };
TypeLibResult RegisterTypeLibrary(const std::string& path);

}  // namespace nb
