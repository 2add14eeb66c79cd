#pragma once
// The whole command line of nbpack, as a function the tests can call:
// `args` are the arguments after the program name.
#include <string>
#include <vector>

#include "command_io.h"

namespace nbpack {

int RunNbpack(const std::vector<std::string>& args, CommandIo io);

}  // namespace nbpack
