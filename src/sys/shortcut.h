#pragma once
// Shortcuts: shell link files (".lnk") written through the shell's link object.
#include <string>

namespace nb {

struct ShortcutRecord {
    std::string name;  // the file name without ".lnk"
    std::string folder;
    std::string target;
    std::string arguments;
    std::string workingFolder;
    std::string iconFile;
    int iconIndex = 0;
    int showCommand = 1;
    // Virtual-key code in the low byte, modifier bits (1 shift, 2 ctrl, 4 alt)
    // in the high byte; 0 sets no hot key.
    unsigned short hotKey = 0;
    std::string description;
    // Carried with the record for the script's sake; a link file has no place for it.
    int extra = 0;
};

enum class ShortcutResult {
    Created = 0,
    FolderFailed = 1,  // the folder is missing and could not be made
    LinkFailed = 2,    // the link object could not be made or saved
    PathTooLong = 3,   // folder + "\" + name + ".lnk" is longer than 249 characters
};

// The longest shortcut file path written.
constexpr size_t kMaxShortcutPathLength = 249;

class Shortcut {
public:
    // Replaces a shortcut of the same name.
    ShortcutResult CreateShortcut(const ShortcutRecord& record);
    // Deletes name + ".lnk", else ".pif", else ".url" in the folder; true when
    // none is there. False only when the deletion fails.
    bool DeleteShortcut(const std::string& folder, const std::string& name);

    std::string shortcutFile;  // the file the last successful creation wrote
};

}  // namespace nb
