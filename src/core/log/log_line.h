#pragma once
// The update log's line layout: "[" time "] " then the kind word, a tab and the
// message; errors and warnings carry their code in parentheses. Lines end in CR LF.
#include <ctime>
#include <string>

namespace nb {

enum LogKind { kLogSuccess = 0, kLogError = 1, kLogWarning = 2, kLogSkipped = 3, kLogNotice = 4 };

// The part after the time stamp; an unknown kind gives "".
std::string FormatLogEntry(int kind, const std::string& message, int code);

// "[%m/%d/%Y %H:%M:%S] " for the given local time.
std::string FormatLogStamp(const std::tm& localTime);

}  // namespace nb
