#pragma once
// The values Application.SaveValue and Application.LoadValue keep for a script:
// string values under HKEY_CURRENT_USER\Software\Velmorasoft\ACData\<application>.
#include <optional>
#include <string>

namespace nb {

// The key (below HKEY_CURRENT_USER) that holds one application's values.
std::string ApplicationValuesKey(const std::string& application);

// Writes the value as REG_SZ, creating the key as needed. False on failure.
bool SaveApplicationValue(const std::string& application, const std::string& name, const std::string& value);

// The value in its text form: strings as they are, expandable strings with
// their environment variables expanded, numbers in decimal, binary data as
// "0A FF", multi-strings joined with "|". Nothing when the key or the value
// does not exist, cannot be read or has another type.
std::optional<std::string> LoadApplicationValue(const std::string& application, const std::string& name);

}  // namespace nb
