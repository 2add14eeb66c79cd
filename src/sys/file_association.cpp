/*
 * Finds the program registered to open an extension by following the extension key to its class
 * and then to the class's open command.
 */
#include "sys/file_association.h"

#include "core/text/strings.h"
#include "sys/file_system.h"
#include "sys/registry_engine.h"

namespace nb {

namespace {

constexpr int kClassesRoot = 0;

// Drops blanks and leading dots and puts one dot back: " ..t xt" gives ".txt", and an empty name
// gives ".".
std::string ExtensionKey(const std::string& name) {
    std::string extension;
    for (char c : name)
        if (c != ' ') extension += c;
    const size_t first = extension.find_first_not_of('.');
    return "." + (first == std::string::npos ? std::string() : extension.substr(first));
}

}  // namespace

int FileAssociationReader::GetDefaultViewer(const std::string& name, std::string& viewer) {
    viewer.clear();
    std::string fileClass;
    if (!RegistryGetValue(kClassesRoot, ExtensionKey(name), "", true, fileClass)) return kNoClass;
    std::string command;
    if (!RegistryGetValue(kClassesRoot, fileClass + "\\shell\\open\\command", "", true, command)) return kNoOpenCommand;
    // The program is the command up to the first ".EXE" in any letter case, with leading quotes
    // dropped: "C:\Tools\view.exe" "%1" gives C:\Tools\view.exe.
    const size_t exe = ToUpperAscii(command).find(".EXE");
    if (exe == std::string::npos) return kNoProgram;
    std::string program = command.substr(0, exe + 4);
    program.erase(0, program.find_first_not_of('"'));
    if (!FileExists(program)) return kProgramMissing;
    viewer = program;
    return kFound;
}

}  // namespace nb
