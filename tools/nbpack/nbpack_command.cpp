/*
 * Dispatches the nbpack command line on its first word to the subcommand functions. It passes them
 * the remaining arguments and returns their exit code.
 */
#include "nbpack_command.h"

#include "build_command.h"
#include "check_command.h"
#include "dump_command.h"
#include "keygen_command.h"
#include "new_command.h"
#include "server_command.h"
#include "usage_text.h"

namespace nbpack {

int RunNbpack(const std::vector<std::string>& args, CommandIo io) {
    if (args.empty()) {
        io.err << UsageText();
        return kExitUsage;
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help goes to out with success, while a missing command prints the same text to err as a
    // usage error.
    if (command == "--help" || command == "-h" || command == "help") {
        io.out << UsageText();
        return kExitOk;
    }
    if (command == "new") return RunNewCommand(rest, io);
    if (command == "build") return RunBuildCommand(rest, io);
    if (command == "dump") return RunDumpCommand(rest, io);
    if (command == "check") return RunCheckCommand(rest, io);
    if (command == "server") return RunServerCommand(rest, io);
    if (command == "dump-server") return RunDumpServerCommand(rest, io);
    if (command == "keygen") return RunKeygenCommand(rest, io);
    // Command words are matched exactly and case-sensitively.
    io.err << "nbpack: unknown command \"" << command << "\" (see nbpack --help)\n";
    return kExitUsage;
}

}  // namespace nbpack
