#pragma once
// The update log: a plain text file (system code page, CR LF) in which the engine
// records what a session did. Lines are collected as pending text and appended
// to the file at each flush; every caller flushes, so each line reaches the disk
// at once. Nothing is written while the log is not enabled.
#include <string>

namespace nb {

class UpdateLog {
public:
    ~UpdateLog();

    // Stores the path, clears a read-only attribute, creates the folder and
    // creates or (with overwrite) truncates the file. True when it can be used.
    bool Open(const std::string& path, bool overwrite);

    void Write(const std::string& message, int kind, int code, bool flush = true);
    void WriteStamped(const std::string& text, bool flush = true);
    void WriteRaw(const std::string& text, bool flush = true);
    // Appends the pending text to the end of the file. When the file cannot be
    // opened the text is kept for the next flush.
    bool Flush();

    bool enabled = false;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool usable_ = false;
    std::string pending_;
};

}  // namespace nb
