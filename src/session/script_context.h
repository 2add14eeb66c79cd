#pragma once
// Which script runs now, for error reports, traces and Debug.GetEventContext.
#include <string>
#include <vector>

namespace nb {

struct ScriptContext {
    std::string eventContext;
    std::vector<std::string> contextStack;  // innermost last
    std::string lastTracedLine;
    std::string lastLocation;
    int runDepth = 0;
};

}  // namespace nb
