#pragma once

#include "PxSimpleTypes.h"

#include <cstddef>
#include <string>

namespace physx {

namespace detail {
class ObjectRegistry;
}

// A TCP link to the visual debugger. Nothing it does is reported and nothing
// waits beyond the connect time-out: a refused, timed-out or broken connection
// just leaves it disconnected, and a closed peer raises no signal. Owned by the
// layer until process exit.
class PxPvdTransport {
public:
    PxPvdTransport(const PxPvdTransport&) = delete;
    PxPvdTransport& operator=(const PxPvdTransport&) = delete;
    ~PxPvdTransport();

    // Tries to connect within the time-out, unless connected already; true when connected.
    bool connect();
    void disconnect();
    bool isConnected() const { return socket >= 0; }
    // Sends one whole message, as much as the socket takes now and the rest with
    // the next writes. While a message is still on its way a new one is dropped
    // whole, so a slow debugger never sees a message cut. False when the message
    // was dropped or the link is down.
    bool write(const PxU8* data, PxU32 length);

private:
    friend class detail::ObjectRegistry;
    PxPvdTransport(const char* host, int port, unsigned int timeoutMilliseconds);

    void flush();

    std::string host;
    int port;
    unsigned int timeoutMilliseconds;
    int socket = -1;
    std::string pending;
    std::size_t pendingSent = 0;
};

// A transport to host (a numeric IPv4 or IPv6 address) and TCP port, with the
// given connect time-out; it connects when a PxPvd connects through it.
PxPvdTransport* PxDefaultPvdSocketTransportCreate(const char* host, int port,
                                                  unsigned int timeoutInMilliseconds);

} // namespace physx
