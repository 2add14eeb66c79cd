#pragma once
// nbpack server <server-project> --key K [--dat X.dat] [--engine novabridge.exe] -o <name>.nb1
// nbpack dump-server <name>.nb1 --key K -o <folder>
#include <string>
#include <vector>

#include "command_io.h"

namespace nbpack {

int RunServerCommand(const std::vector<std::string>& args, CommandIo io);
int RunDumpServerCommand(const std::vector<std::string>& args, CommandIo io);

}  // namespace nbpack
