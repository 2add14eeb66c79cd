/*
 * Returns the first candidate path that FileExists accepts. A /DATFILE: value that names no
 * existing file falls through to the file beside the engine.
 */
#include "engine/data_file_locator.h"

#include "core/cmdline/switches.h"
#include "sys/file_system.h"

namespace nb {

std::string LocateDataFile(const std::vector<std::string>& args, const std::string& enginePath,
                           const std::string& engineFolder) {
    const std::string argument = FindSwitch(args, "/DATFILE:", false);
    // The argument comes back with the switch text included, so its first 9 characters, the length
    // of "/DATFILE:", are cut off.
    const std::string value = argument.empty() ? std::string() : argument.substr(9);
    if (!value.empty()) {
        if (FileExists(value)) return value;
        const std::string inEngineFolder = engineFolder + "\\" + value;
        if (FileExists(inEngineFolder)) return inEngineFolder;
    }
    const size_t dot = enginePath.rfind('.');
    const size_t slash = enginePath.rfind('\\');
    // A dot counts as an extension only when it follows the last backslash. So "C:\app.v2\run"
    // gives "C:\app.v2\run.dat", and "C:\app\engine.exe" gives "C:\app\engine.dat".
    const std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                                 ? enginePath
                                 : enginePath.substr(0, dot);
    const std::string beside = stem + ".dat";
    return FileExists(beside) ? beside : std::string();
}

}  // namespace nb
