#pragma once
// What a command gets: its arguments (after the command word) and the two
// streams it reports on. Commands return the process exit code.
#include <ostream>
#include <string>
#include <vector>

namespace nbpack {

inline constexpr int kExitOk = 0;
inline constexpr int kExitProblems = 1;  // the command ran and found or hit problems
inline constexpr int kExitUsage = 2;     // the command line is wrong

struct CommandIo {
    std::ostream& out;
    std::ostream& err;
};

// Splits "<input> -o <output>": false (and a message on err) when the
// arguments are not exactly that.
bool ParseInputAndOutput(const std::vector<std::string>& args, const char* command, std::string& input,
                         std::string& output, CommandIo io);

}  // namespace nbpack
