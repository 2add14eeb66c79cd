#pragma once
// Where downloaded bytes go: a file or a growable buffer.
#include <cstdint>
#include <string>
#include <vector>

#include "sys/handle.h"

namespace nb {

class TransferSink {
public:
    virtual ~TransferSink() = default;
    // A transfer result code (0 when written) with errorCode/errorText set.
    virtual int Write(const char* data, uint32_t size, uint32_t& errorCode, std::string& errorText) = 0;
};

// Collects the bytes in memory; out of memory gives code 12.
class MemorySink : public TransferSink {
public:
    explicit MemorySink(std::vector<unsigned char>& buffer) : buffer_(buffer) {}
    int Write(const char* data, uint32_t size, uint32_t& errorCode, std::string& errorText) override;

private:
    std::vector<unsigned char>& buffer_;
};

// Writes to a temporary file beside the destination, which replaces the
// destination only when Commit is called: a failed download keeps the old
// file, and no half file is left under the destination's name.
class FileSink : public TransferSink {
public:
    explicit FileSink(const std::string& destination) : destination_(destination) {}
    ~FileSink() override;
    // Creates the temporary file (deny-write sharing); code 5 on failure.
    int Open(uint32_t& errorCode, std::string& errorText);
    int Write(const char* data, uint32_t size, uint32_t& errorCode, std::string& errorText) override;
    // Flushes, closes and moves the file over the destination; code 5 or 8 on failure.
    int Commit(uint32_t& errorCode, std::string& errorText);

private:
    int Flush(uint32_t& errorCode, std::string& errorText);
    std::string destination_;
    std::string tempPath_;
    unique_hfile file_;
    // Small network blocks are gathered so the disk sees large writes.
    std::vector<char> pending_;
};

// The system's message for an error number, cut at the first line break, or
// "Unknown error.".
std::string SystemErrorMessage(uint32_t error);

}  // namespace nb
