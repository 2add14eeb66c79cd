#pragma once
// The machine's identity on the network. Each value that cannot be found is
// "Unknown".
#include <string>

namespace nb {

struct LanInfo {
    std::string host;
    std::string domain;
    std::string user;
    std::string ip;
    std::string nic;  // twelve lower-case hexadecimal digits
};

LanInfo ReadLanInfo();

// "%02x" six times.
std::string FormatAdapterAddress(const unsigned char* address);

}  // namespace nb
