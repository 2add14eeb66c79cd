#pragma once
// Reads the version resource of a Windows program file without Windows:
// the fixed file version and the "PrivateBuild" string. nbpack fills a
// server file's engine version and build signature from the engine it is
// given, on any system.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nb {

struct PeVersionInfo {
    std::string fileVersion;   // "%d.%d.%d.%d" of the fixed file version
    std::string privateBuild;  // of the first translation; empty when missing
};

// False when the bytes are not a PE file with a version resource holding the
// fixed file information. Every offset is checked against the buffer.
bool ReadPeVersionInfo(const std::vector<std::uint8_t>& file, PeVersionInfo& info);

}  // namespace nb
