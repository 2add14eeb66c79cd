/*
 * Stores, per project, the highest accepted serial as a REG_QWORD under the current user's
 * registry. The read succeeds only for an 8-byte REG_QWORD value. The raise reads first and writes
 * only when the new serial is higher, so the stored value never goes down.
 */
#include "sys/signed_serial_store.h"

#include "sys/handle.h"

namespace nb {

std::optional<std::uint64_t> ReadHighestSerial(const std::string& projectId) {
    unique_hkey key;
    const std::string path = kSignedSerialKeyPrefix + projectId;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    DWORD type = 0;
    // The size goes in as the buffer size and comes back as the stored size. Any other type or
    // length counts as unreadable.
    DWORD size = sizeof value;
    if (::RegQueryValueExA(key.get(), kSignedSerialValueName, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) != ERROR_SUCCESS ||
        type != REG_QWORD || size != sizeof value) {
        return std::nullopt;
    }
    return value;
}

bool RaiseHighestSerial(const std::string& projectId, std::uint64_t serial) {
    const std::optional<std::uint64_t> stored = ReadHighestSerial(projectId);
    // A stored value equal or higher counts as success without a write. With 7 stored, serial 5
    // returns true, while serial 9 writes 9. A missing or unreadable value always leads to a
    // write.
    if (stored && *stored >= serial) return true;
    unique_hkey key;
    const std::string path = kSignedSerialKeyPrefix + projectId;
    // The project's key is created when it does not exist yet.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr,
                          key.put(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    return ::RegSetValueExA(key.get(), kSignedSerialValueName, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&serial),
                            sizeof serial) == ERROR_SUCCESS;
}

}  // namespace nb
