#pragma once
// Restore points through the system restore client library, loaded for each
// call and released after it. Systems without the library have no restore.
#include <cstdint>
#include <string>

namespace nb {

class SystemRestore {
public:
    bool IsAvailable() const;
    // On success `sequenceNumber` is the new point's; on failure `status` holds
    // the service's reason (ERROR_SERVICE_DISABLED when there is no service).
    bool SetRestorePoint(int eventType, int restorePointType, std::int64_t sequence, const std::string& description);
    bool RemoveRestorePoint(std::int64_t sequence);

    std::uint32_t status = 0;
    std::int64_t sequenceNumber = 0;
};

// The description as the restore point record holds it: at most 62 characters.
std::string RestorePointDescription(const std::string& description);

}  // namespace nb
