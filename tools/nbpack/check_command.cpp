/*
 * Runs the project checks on one folder and reports them: each error and then each warning on err,
 * then the counts on out.
 */
#include "check_command.h"

#include "project_check.h"

namespace nbpack {

int RunCheckCommand(const std::vector<std::string>& args, CommandIo io) {
    // An argument that starts with a dash is taken as an option, not a folder.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        io.err << "nbpack check: needs exactly one project folder (see nbpack --help)\n";
        return kExitUsage;
    }
    const std::string& folder = args[0];
    const ProjectCheck check = CheckProjectFolder(folder);
    for (const std::string& error : check.errors) io.err << error << "\n";
    for (const std::string& warning : check.warnings) io.err << warning << "\n";
    io.out << folder << ": " << check.errors.size() << " error(s), " << check.warnings.size() << " warning(s)\n";
    return check.errors.empty() ? kExitOk : kExitProblems;
}

}  // namespace nbpack
