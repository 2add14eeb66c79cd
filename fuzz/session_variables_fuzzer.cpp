// Session-variable expansion over variables and text from scripts and server
// files: the input's lines are name, value, name, value, ... and the last
// line is the text to expand.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/project/session_variables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    nb::SessionVariableManager variables;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) variables.Set(lines[i], lines[i + 1]);
    variables.Expand(lines.back());
    return 0;
}
