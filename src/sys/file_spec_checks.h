#pragma once
// The syntax rules a copy or delete applies to its source and destination
// texts before it touches anything. Each check answers the log text of the
// first rule broken, or "" when the text passes.
#include <string>

namespace nb {

std::string SourceSpecFault(const std::string& source);
std::string DestinationSpecFault(const std::string& destination, bool sourceHasWildcards, bool destinationIsFile);

}  // namespace nb
