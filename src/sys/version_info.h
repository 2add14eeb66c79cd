#pragma once
#include <string>

namespace nb {

// The four numbers of a file's version resource as "%d.%d.%d.%d"; "" when the
// file has none.
std::string FileVersionText(const std::string& path);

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
// The "PrivateBuild" text of the version resource's first translation; "" when
// the file has no version resource or no such text.
std::string FilePrivateBuildText(const std::string& path);

}  // namespace nb
