#pragma once
// A project folder as nbpack sees it: project.xml, the files it names
// (scripts, fonts) and resources/. These are the values its reader produces
// and its writer takes; docs/PROJECT_FORMAT.md describes the layout.
#include <cstdint>
#include <string>
#include <vector>

#include "core/project/project_data.h"

namespace nbpack {

inline constexpr const char* kProjectXmlName = "project.xml";
inline constexpr const char* kResourcesFolderName = "resources";

// A script file that project.xml names, with its text as stored in the
// project (CR LF line ends).
struct ScriptFile {
    std::string path;  // as shown in messages: the folder joined with the relative path
    std::string text;
};

// A file that project.xml expects among the resources (an image, a plug-in,
// the window icon), with the line of project.xml that names it.
struct ResourceReference {
    std::string fileName;
    std::string what;  // "image \"Banner\"", "plug-in", "window icon"
    int line = 0;
};

// One file to write when a project folder is made from a data file.
struct FolderFile {
    std::string relativePath;  // with '/' separators
    std::vector<std::uint8_t> bytes;
};

}  // namespace nbpack
