#pragma once
// How the system says the machine reaches the Internet.
namespace nb {

struct ConnectionState {
    // The system could tell; the flags below say nothing otherwise.
    bool connected = false;
    bool modem = false;
    bool lan = false;
    bool proxy = false;
    bool rasInstalled = false;
    bool offline = false;
    bool configured = false;
};

}  // namespace nb
