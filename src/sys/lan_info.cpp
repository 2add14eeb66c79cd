/*
 * Collects the host name, domain or workgroup, user name, first IPv4 address and first adapter's
 * hardware address, each from its own system call. Each collector returns an empty string on
 * failure, and ReadLanInfo turns every empty answer into "Unknown", so it needs no error handling
 * of its own. The socket layer is started and stopped just around the address lookup.
 */
#include "sys/lan_info.h"

// winsock2.h must come before windows.h.
#include <winsock2.h>
#include <windows.h>
#include <lm.h>
#include <nb30.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "sys/ansi_text.h"

namespace nb {

namespace {

const char kUnknown[] = "Unknown";
constexpr int kHostNameLength = 255;

std::string OrUnknown(std::string value) { return value.empty() ? kUnknown : value; }

std::string ComputerName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    return ::GetComputerNameA(name, &size) ? std::string(name, size) : std::string();
}

std::string UserName() {
    char name[UNLEN + 1] = {};
    DWORD size = sizeof name;
    // Here the returned size counts the terminator, so the text is taken up to its zero instead.
    return ::GetUserNameA(name, &size) ? std::string(name) : std::string();
}

struct NetBufferFree {
    void operator()(void* buffer) const { ::NetApiBufferFree(buffer); }
};

std::string DomainOrWorkgroup() {
    LPBYTE raw = nullptr;
    if (::NetWkstaGetInfo(nullptr, 100, &raw) != NERR_Success) return std::string();
    // Owns the buffer from NetWkstaGetInfo and frees it once the workgroup name has been copied
    // out.
    std::unique_ptr<void, NetBufferFree> owner(raw);
    return WideToAnsi(reinterpret_cast<const WKSTA_INFO_100*>(raw)->wki100_langroup);
}

class SocketLayer {
public:
    // Version 1.1 of the socket layer is asked for; cleanup runs only when startup succeeded.
    SocketLayer() { ready_ = ::WSAStartup(MAKEWORD(1, 1), &data_) == 0; }
    ~SocketLayer() {
        if (ready_) ::WSACleanup();
    }
    SocketLayer(const SocketLayer&) = delete;
    SocketLayer& operator=(const SocketLayer&) = delete;
    bool ready() const { return ready_; }

private:
    WSADATA data_{};
    bool ready_ = false;
};

std::string FirstAddressOfThisHost() {
    SocketLayer sockets;
    if (!sockets.ready()) return std::string();
    char host[kHostNameLength + 1] = {};
    if (::gethostname(host, kHostNameLength) != 0) return std::string();
    const hostent* entry = ::gethostbyname(host);
    if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list || !entry->h_addr_list[0]) return std::string();
    in_addr address;
    // Only AF_INET entries reach here, so the first address is the four bytes of an in_addr.
    std::memcpy(&address, entry->h_addr_list[0], sizeof address);
    const char* text = ::inet_ntoa(address);
    return text ? std::string(text) : std::string();
}

// Both the call's return and the block's own return code must be good.
bool RunNetbios(NCB& block) { return ::Netbios(&block) == NRC_GOODRET && block.ncb_retcode == NRC_GOODRET; }

struct AdapterStatusBuffer {
    ADAPTER_STATUS status;
    // Room for the status record and up to 30 name entries that NCBASTAT writes after it.
    NAME_BUFFER names[30];
};

std::string FirstAdapterAddress() {
    LANA_ENUM adapters{};
    NCB block{};
    block.ncb_command = NCBENUM;
    block.ncb_buffer = reinterpret_cast<PUCHAR>(&adapters);
    block.ncb_length = sizeof adapters;
    if (!RunNetbios(block) || adapters.length == 0) return std::string();

    // Each command starts from a cleared block so that fields of the previous command do not carry
    // over; the adapter is reset before its status is asked for.
    block = NCB{};
    block.ncb_command = NCBRESET;
    block.ncb_lana_num = adapters.lana[0];
    if (!RunNetbios(block)) return std::string();

    AdapterStatusBuffer status{};
    block = NCB{};
    block.ncb_command = NCBASTAT;
    block.ncb_lana_num = adapters.lana[0];
    // A call name of "*" padded with blanks asks the local adapter for its own status.
    std::memset(block.ncb_callname, ' ', NCBNAMSZ);
    block.ncb_callname[0] = '*';
    block.ncb_buffer = reinterpret_cast<PUCHAR>(&status);
    block.ncb_length = sizeof status;
    if (!RunNetbios(block)) return std::string();
    return FormatAdapterAddress(status.status.adapter_address);
}

}  // namespace

// Reads six bytes; the 13-character buffer fits twelve digits and the terminator.
std::string FormatAdapterAddress(const unsigned char* a) {
    char text[13];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", a[0], a[1], a[2], a[3], a[4], a[5]);
    return text;
}

LanInfo ReadLanInfo() {
    LanInfo info;
    info.host = OrUnknown(ComputerName());
    info.domain = OrUnknown(DomainOrWorkgroup());
    info.user = OrUnknown(UserName());
    info.ip = OrUnknown(FirstAddressOfThisHost());
    info.nic = OrUnknown(FirstAdapterAddress());
    return info;
}

}  // namespace nb
