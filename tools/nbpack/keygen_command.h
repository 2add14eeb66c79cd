#pragma once
// nbpack keygen -o <name>: writes <name>.key.pem (the publisher's private
// key, kept secret) and <name>.pub.pem (the public key the data file carries).
#include <string>
#include <vector>

#include "command_io.h"

namespace nbpack {

int RunKeygenCommand(const std::vector<std::string>& args, CommandIo io);

}  // namespace nbpack
