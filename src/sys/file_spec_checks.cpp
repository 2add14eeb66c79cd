/*
 * Checks source and destination path texts against fixed syntax rules in a set order. Each check
 * returns the message of the first rule broken, or an empty string when every rule passes.
 */
#include "sys/file_spec_checks.h"

namespace nb {

namespace {

bool HasRoot(const std::string& path) {
    // A path counts as rooted when index 1 is ':', as in "C:\x", or when it begins with two
    // backslashes, as in "\\server\share".
    return (path.size() >= 2 && path[1] == ':') || path.compare(0, 2, "\\\\") == 0;
}

}  // namespace

std::string SourceSpecFault(const std::string& source) {
    if (source.empty()) return "Source was empty";
    // The length rules run before the root test, so "C:" is reported for its length rather than
    // for a missing drive.
    if (source.size() < 4) return "Source was less than 4 characters";
    if (!HasRoot(source)) return "Source did not have drive specifier";
    if (source.back() == '\\') return "Source ends with a slash";
    if (source.find_first_of("/\"<>|") != std::string::npos) return "Source contains invalid character";
    return std::string();
}

std::string DestinationSpecFault(const std::string& destination, bool sourceHasWildcards, bool destinationIsFile) {
    if (destination.empty()) return "Destination was empty";
    if (destination.size() < 2) return "Destination was less than 2 characters";
    if (!HasRoot(destination)) return "Destination did not have drive specifier";
    // Unlike the source, the destination may not contain '*' or '?', but it may contain '"'.
    if (destination.find_first_of("/*?<>|") != std::string::npos) return "Destination contains invalid character";
    if (sourceHasWildcards && destinationIsFile) return "Source includes wildcards but destination has a file name at the end";
    return std::string();
}

}  // namespace nb
