#pragma once
// nbpack build <project-folder> -o <name>.dat
#include <string>
#include <vector>

#include "command_io.h"

namespace nbpack {

int RunBuildCommand(const std::vector<std::string>& args, CommandIo io);

}  // namespace nbpack
