#pragma once
// The highest serial of a signed server file this user has accepted for a
// project, under HKEY_CURRENT_USER "Software\Velmorasoft\ACData\Signing"
// and the project identity, value "HighestSerial" (REG_QWORD). A lower serial
// later is an older release replayed.
#include <cstdint>
#include <optional>
#include <string>

namespace nb {

inline constexpr const char* kSignedSerialKeyPrefix = "Software\\Velmorasoft\\ACData\\Signing\\";
inline constexpr const char* kSignedSerialValueName = "HighestSerial";

// Nothing before the first accepted file (or when the value is unreadable).
std::optional<std::uint64_t> ReadHighestSerial(const std::string& projectId);

// Raises the stored value to `serial` (never lowers it); false when the key
// cannot be written.
bool RaiseHighestSerial(const std::string& projectId, std::uint64_t serial);

}  // namespace nb
