/*
 * Checks an entry name against the rules for plain file names and returns the first reason found;
 * IsDeviceName handles the Windows device names.
 */
#include "core/datafile/safe_entry_name.h"

#include "core/text/strings.h"

namespace nb {

namespace {

bool IsDeviceName(const std::string& name) {
    // Windows opens the device for these names in any folder, extension or not.
    const std::string stem = Trim(ToUpperAscii(name.substr(0, name.find('.'))));
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (stem == device) return true;
    // Only one digit may follow COM or LPT: "com1.log" has stem "COM1" and is refused, while
    // "COM10" has five letters and passes.
    if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '0' &&
        stem[3] <= '9')
        return true;
    return false;
}

}  // namespace

std::string WhyEntryNameIsUnsafe(const std::string& name) {
    if (name.empty()) return "empty name";
    if (name.find("..") != std::string::npos) return "contains \"..\"";
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/') return "contains a folder separator";
        if (c == ':') return "contains a colon";
        if (u < 0x20 || u == 0x7F) return "contains a control character";
        if (c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*')
            return std::string("contains the character ") + c;
    }
    // Runs after the loop, so only names made of dots and blanks without "..", such as " " or ".
    // ", reach it; "..." was already refused for "..".
    if (name.find_first_not_of(". ") == std::string::npos) return "only dots and blanks";
    if (IsDeviceName(name)) return "a device name";
    return {};
}

}  // namespace nb
