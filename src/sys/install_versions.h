#pragma once
// The versions an install compares: the product version (the string table's
// "ProductVersion" of the first translation, else the fixed product version)
// and the fixed file version, each as text; "" when the file has none.
#include <string>

namespace nb {

struct InstallVersions {
    std::string product;
    std::string file;
};

InstallVersions ReadInstallVersions(const std::string& path);

}  // namespace nb
