#pragma once
// The Windows registry with values carried as text. Root keys are addressed by
// the numbers scripts use (0 ClassesRoot, 1 CurrentConfig, 2 CurrentUser,
// 3 LocalMachine, 4 Users, anything else CurrentUser); key paths are given
// without the root. Every operation reports failure instead of raising and
// closes every key it opens.
#include <windows.h>

#include <string>
#include <vector>

namespace nb {

// The one translation of a root-key number into the system's root key.
HKEY RegistryRootKey(int root);

// Leading and trailing backslashes removed.
std::string TrimmedSubKey(const std::string& subKey);

bool RegistryCreateKey(int root, const std::string& subKey);
// Deletes every sub-key, deepest first, then the key; true only when every
// deletion succeeded. An empty path (the root itself) is refused.
bool RegistryDeleteKey(int root, const std::string& subKey);
bool RegistryDeleteValue(int root, const std::string& subKey, const std::string& valueName);
bool RegistryKeyExists(int root, const std::string& subKey);
bool RegistryHasAccess(int root, const std::string& subKey, DWORD accessMask);

// The value in its text form (see registry_value_text.h). Missing values are
// told by the system's own "not found" answer, so every stored value reads back.
bool RegistryGetValue(int root, const std::string& subKey, const std::string& valueName, bool expand,
                      std::string& text);
bool RegistryGetValueType(int root, const std::string& subKey, const std::string& valueName, DWORD& type);
// Types 1, 2, 3, 4 and 7 only; the key is created when needed.
bool RegistrySetValue(int root, const std::string& subKey, const std::string& valueName, const std::string& text,
                      DWORD type);

enum class RegistryListResult { Listed, KeyMissing, EnumerationFailed };
RegistryListResult RegistryGetKeyNames(int root, const std::string& subKey, std::vector<std::string>& names);
// The default value is listed as "(Default)".
RegistryListResult RegistryGetValueNames(int root, const std::string& subKey, std::vector<std::string>& names);

}  // namespace nb
