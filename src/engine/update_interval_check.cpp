/*
 * Keeps the time of the last allowed session in the registry and decides whether this session
 * comes too soon. CheckUpdateInterval reads the stored time through ReadLastSessionTime and lets
 * JudgeUpdateInterval decide. It writes the current time through WriteLastSessionTime only when
 * the session is allowed. Both registry helpers go through UpdateIntervalRootKey, so an unknown
 * root makes reading fail and writing do nothing.
 */
#include "engine/update_interval_check.h"

#include <ctime>

#include "core/session/update_interval_rule.h"
#include "sys/handle.h"

namespace nb {

namespace {
const char kValueName[] = "UI";
}  // namespace

HKEY UpdateIntervalRootKey(std::int32_t root) {
    switch (root) {
        case kRootClassesRoot: return HKEY_CLASSES_ROOT;
        case kRootCurrentUser: return HKEY_CURRENT_USER;
        case kRootLocalMachine: return HKEY_LOCAL_MACHINE;
        case kRootUsers: return HKEY_USERS;
        case kRootCurrentConfig: return HKEY_CURRENT_CONFIG;
        case kRootPerformanceData: return HKEY_PERFORMANCE_DATA;
        case kRootDynData: return HKEY_DYN_DATA;
        default: return nullptr;
    }
}

bool ReadLastSessionTime(const UpdateIntervalSettings& interval, std::uint32_t& time) {
    HKEY root = UpdateIntervalRootKey(interval.rootKey);
    if (!root) return false;
    unique_hkey key;
    // Opened for reading only; a missing key counts as no previous session.
    if (::RegOpenKeyExA(root, interval.key.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (::RegQueryValueExA(key.get(), kValueName, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
        ERROR_SUCCESS)
        return false;
    // A value of any other type or size, such as a string, is rejected instead of being read in
    // part.
    if (type != REG_DWORD || size != sizeof(value)) return false;
    time = value;
    return true;
}

void WriteLastSessionTime(const UpdateIntervalSettings& interval, std::uint32_t time) {
    HKEY root = UpdateIntervalRootKey(interval.rootKey);
    if (!root) return;
    unique_hkey key;
    if (::RegCreateKeyExA(root, interval.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                          key.put(), nullptr) != ERROR_SUCCESS)
        return;
    const DWORD value = time;
    ::RegSetValueExA(key.get(), kValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

UpdateIntervalOutcome CheckUpdateInterval(const UpdateIntervalSettings& interval, std::uint32_t now) {
    UpdateIntervalOutcome outcome;
    // A disabled interval returns the default outcome: not too soon, an empty message, and no
    // registry access.
    if (interval.enabled == 0) return outcome;
    std::uint32_t previous = 0;
    // A value that cannot be read is treated as no previous session at all.
    if (ReadLastSessionTime(interval, previous)) {
        const UpdateIntervalVerdict verdict = JudgeUpdateInterval(interval, previous, now);
        if (verdict.tooSoon) {
            outcome.tooSoon = true;
            outcome.message = TooSoonMessage(verdict);
            return outcome;
        }
    }
    WriteLastSessionTime(interval, now);
    return outcome;
}

// Narrowed to 32 bits to match the REG_DWORD that holds the stored time.
std::uint32_t CurrentSessionTime() { return static_cast<std::uint32_t>(std::time(nullptr)); }

}  // namespace nb
