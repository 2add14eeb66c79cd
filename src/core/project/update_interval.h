#pragma once
// The project's minimum time between two update sessions, and where in the
// registry the time of the last session is kept. Stored in place inside the
// client data (no class tag).
#include <cstdint>
#include <string>

#include "core/records/field_keys.h"

namespace nb {

class ArchiveReader;
class ArchiveWriter;

enum UpdateIntervalRoot : std::int32_t {
    kRootClassesRoot = 0,
    kRootCurrentUser = 1,
    kRootLocalMachine = 2,
    kRootUsers = 3,
    kRootCurrentConfig = 4,
    kRootPerformanceData = 5,
    kRootDynData = 6,  // any other value names no root
};

struct UpdateIntervalSettings {
    std::int32_t enabled = 0;
    std::int32_t rootKey = kRootClassesRoot;
    std::string key;
    std::int32_t days = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Version();
        visitor.Int("enabled", record.enabled);
        visitor.Int("rootKey", record.rootKey);
        visitor.Text("key", record.key);
        visitor.Int("days", record.days);
        visitor.Int("hours", record.hours);
        visitor.Int("minutes", record.minutes);
    }

    void Read(ArchiveReader& reader);
    void Write(ArchiveWriter& writer) const;

    bool operator==(const UpdateIntervalSettings& other) const;
    bool operator!=(const UpdateIntervalSettings& other) const { return !(*this == other); }
};

}  // namespace nb
