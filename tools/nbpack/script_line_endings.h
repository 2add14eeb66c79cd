#pragma once
// Scripts are stored in the project with CR LF line ends. A script file that
// holds a bare LF (one without a CR in front) has every bare LF turned into
// CR LF when it is built; a file that already uses CR LF is taken as it is.
#include <string>

namespace nbpack {

std::string ToStoredLineEndings(const std::string& scriptText);

}  // namespace nbpack
