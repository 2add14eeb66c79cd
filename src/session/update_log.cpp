/*
 * Buffers log text in memory and appends it to the file on each flush, reopening the file every
 * time. Open only creates or truncates the file and records whether that worked, closing the
 * handle again at once. Text written while the log is disabled is dropped, not kept.
 */
#include "session/update_log.h"

#include <windows.h>

#include <ctime>

#include "core/log/log_line.h"
#include "core/text/strings.h"
#include "sys/file_system.h"
#include "sys/handle.h"

namespace nb {

// Whatever text is still pending gets one last flush.
UpdateLog::~UpdateLog() { Flush(); }

bool UpdateLog::Open(const std::string& path, bool overwrite) {
    path_ = path;
    if (PathExists(path)) SetNormalAttributes(path);
    const std::string folder = FolderPart(path);
    if (!folder.empty()) CreateFolderPath(folder);
    unique_hfile file(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    overwrite ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    usable_ = static_cast<bool>(file);
    return usable_;
}

void UpdateLog::Write(const std::string& message, int kind, int code, bool flush) {
    WriteStamped(FormatLogEntry(kind, message, code), flush);
}

void UpdateLog::WriteStamped(const std::string& text, bool flush) {
    if (!enabled) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be had, the stamp is formed from a zeroed time.
    if (std::tm* t = std::localtime(&now)) local = *t;
    pending_ += FormatLogStamp(local) + text;
    if (flush) Flush();
}

void UpdateLog::WriteRaw(const std::string& text, bool flush) {
    if (!enabled) return;
    pending_ += text;
    if (flush) Flush();
}

bool UpdateLog::Flush() {
    // With nothing pending, the result only repeats whether Open could create the file.
    if (!usable_ || pending_.empty()) return usable_;
    unique_hfile file(::CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // On any failure the pending text stays for the next flush.
    if (!file) return false;
    ::SetFilePointer(file.get(), 0, nullptr, FILE_END);
    DWORD written = 0;
    if (!::WriteFile(file.get(), pending_.data(), static_cast<DWORD>(pending_.size()), &written, nullptr) ||
        written != pending_.size())
        return false;
    ::FlushFileBuffers(file.get());
    pending_.clear();
    return true;
}

}  // namespace nb
