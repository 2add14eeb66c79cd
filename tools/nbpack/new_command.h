#pragma once
// nbpack new <folder> [--name "Product"]: starts a project. Writes the
// project folder (project.xml, scripts/, README.txt) and, beside it,
// "<folder>-server" with the server project; both must not exist yet or be
// empty. The product name defaults to the folder's name.
#include <string>
#include <vector>

#include "command_io.h"

namespace nbpack {

int RunNewCommand(const std::vector<std::string>& args, CommandIo io);

}  // namespace nbpack
