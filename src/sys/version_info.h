#pragma once
#include <string>

namespace nb {

// The four numbers of a file's version resource as "%d.%d.%d.%d"; "" when the
// file has none.
std::string FileVersionText(const std::string& path);

}  // namespace nb
