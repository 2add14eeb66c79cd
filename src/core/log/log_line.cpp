/*
 * Formats an update log line's entry text by kind and its bracketed local time stamp.
 */
#include "core/log/log_line.h"

#include "core/text/strings.h"

namespace nb {

std::string FormatLogEntry(int kind, const std::string& message, int code) {
    switch (kind) {
        case kLogSuccess: return "Success\t" + message + "\r\n";
        // Only errors and warnings append the code: kind 1, message "x" and code 5 give "Error", a
        // tab, "x (5)", then CR LF.
        case kLogError: return "Error\t" + message + Format(" (%d)\r\n", code);
        case kLogWarning: return "Warning\t" + message + Format(" (%d)\r\n", code);
        case kLogSkipped: return "Skipped\t" + message + "\r\n";
        case kLogNotice: return "Notice\t" + message + "\r\n";
        default: return std::string();
    }
}

std::string FormatLogStamp(const std::tm& localTime) {
    char stamp[64];
    // strftime returns 0 when the text does not fit, and the stamp is then "[] ".
    size_t len = std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", &localTime);
    return "[" + std::string(stamp, len) + "] ";
}

}  // namespace nb
