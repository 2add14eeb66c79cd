#pragma once
// Logical drives: roots, types, space, volume information and the door.
#include <cstdint>
#include <string>
#include <vector>

namespace nb {

std::vector<std::string> LogicalDriveRoots();

struct DriveSpace {
    std::uint64_t total = 0;
    std::uint64_t free = 0;
};
bool ReadDriveSpace(const std::string& root, DriveSpace& space);

struct VolumeInfo {
    std::string label;
    std::string fileSystem;
    std::uint32_t serialNumber = 0;
    std::string displayName;  // the shell's name for the drive, empty when it has none
};
bool ReadVolumeInfo(const std::string& root, VolumeInfo& info);

// Opens the CD-audio device of the drive letter and asks it to open its door.
// False when the device cannot be opened.
bool EjectDrive(char letter);

}  // namespace nb
