#pragma once
#include <string>

namespace nb {

// The version resource as File.GetVersionInfo shows it. The strings come from
// the string table of the first language and code page the resource lists;
// an absent string reads as "".
struct FileVersionStrings {
    std::string fileVersion;     // the fixed file version, "%d.%d.%d.%d"
    std::string productVersion;  // the table's, else the fixed one; "0" when no table is listed
    std::string companyName, fileDescription, internalName, productName, legalCopyright, legalTrademarks,
        comments, originalFilename, privateBuild, specialBuild;
};

enum class VersionRead { Read, NoVersion, Unreadable };
VersionRead ReadFileVersionStrings(const std::string& path, FileVersionStrings& strings);

// Single texts of the above; "" when the file has no version resource.
std::string FileVersionText(const std::string& path);
std::string FilePrivateBuildText(const std::string& path);

}  // namespace nb
