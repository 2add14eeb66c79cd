/*
 * Wraps the system's drive queries: the list of drive roots, free and total space, volume label
 * and file system with the shell's display name, and opening a CD drive's door through the media
 * control interface. Each call goes straight to the system and reports failure as false or as an
 * empty list.
 */
#include "sys/drive_info.h"

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

namespace nb {

namespace {

// Closes an opened media device when it goes out of scope.
class MediaDevice {
public:
    explicit MediaDevice(MCIDEVICEID id) : id_(id) {}
    ~MediaDevice() { ::mciSendCommandA(id_, MCI_CLOSE, MCI_WAIT, 0); }
    MediaDevice(const MediaDevice&) = delete;
    MediaDevice& operator=(const MediaDevice&) = delete;
    MCIDEVICEID id() const { return id_; }

private:
    MCIDEVICEID id_;
};

}  // namespace

std::vector<std::string> LogicalDriveRoots() {
    std::vector<std::string> roots;
    const DWORD size = ::GetLogicalDriveStringsA(0, nullptr);
    if (size == 0) return roots;
    std::string buffer(size + 1, '\0');
    const DWORD written = ::GetLogicalDriveStringsA(static_cast<DWORD>(buffer.size()), &buffer[0]);
    if (written == 0 || written > buffer.size()) return roots;
    for (size_t start = 0; start < written && buffer[start] != '\0';) {
        const size_t end = buffer.find('\0', start);
        roots.push_back(buffer.substr(start, end - start));
        start = end + 1;
    }
    return roots;
}

bool ReadDriveSpace(const std::string& root, DriveSpace& space) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (!::GetDiskFreeSpaceExA(root.c_str(), &available, &total, &free)) return false;
    space.total = total.QuadPart;
    // free is the volume's whole free space, not the share that the caller's quota allows; the
    // available figure is read but dropped.
    space.free = free.QuadPart;
    return true;
}

bool ReadVolumeInfo(const std::string& root, VolumeInfo& info) {
    char label[MAX_PATH + 1] = {};
    char fileSystem[MAX_PATH + 1] = {};
    DWORD serial = 0, maxComponent = 0, flags = 0;
    if (!::GetVolumeInformationA(root.c_str(), label, sizeof label, &serial, &maxComponent, &flags, fileSystem,
                                 sizeof fileSystem))
        return false;
    info.label = label;
    info.fileSystem = fileSystem;
    info.serialNumber = serial;
    SHFILEINFOA shell{};
    info.displayName = ::SHGetFileInfoA(root.c_str(), 0, &shell, sizeof shell, SHGFI_DISPLAYNAME) ? shell.szDisplayName
                                                                                                   : "";
    return true;
}

bool EjectDrive(char letter) {
    const char element[] = {letter, ':', '\0'};
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = "cdaudio";
    open.lpstrElementName = element;
    if (::mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_OPEN_SHAREABLE | MCI_WAIT,
                          reinterpret_cast<DWORD_PTR>(&open)) != 0)
        return false;
    MediaDevice device(open.wDeviceID);
    MCI_SET_PARMS door{};
    ::mciSendCommandA(device.id(), MCI_SET, MCI_SET_DOOR_OPEN | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&door));
    return true;
}

}  // namespace nb
