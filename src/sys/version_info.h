#pragma once
#include <string>

namespace nb {

// The four numbers of a file's version resource as "%d.%d.%d.%d"; "" when the
// file has none.
std::string FileVersionText(const std::string& path);

// The "PrivateBuild" text of the version resource's first translation; "" when
// the file has no version resource or no such text.
std::string FilePrivateBuildText(const std::string& path);

}  // namespace nb
