/*
 * Runs the debugger's TCP link over a non-blocking socket. connect resolves a numeric address,
 * starts a connect and polls until the deadline. write holds one message in pending, with
 * pendingSent marking how far it has gone, and flush pushes the rest whenever the socket takes
 * more. A send error other than an interrupt or a full buffer disconnects, which also drops the
 * pending message.
 */
#include "PxPvdTransport.h"

#include "physics/px/detail/ObjectRegistry.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <string>

namespace physx {

namespace {

// Waits for a non-blocking connect to finish by the deadline; true when it succeeded.
bool finishConnect(int socket, std::chrono::steady_clock::time_point deadline)
{
    // Loops only after EINTR; the remaining time is recomputed each pass, so interruptions do not
    // stretch the total wait.
    for (;;) {
        // Rounded up: poll's whole milliseconds must not end the wait before the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry{socket, POLLOUT, 0};
        // A deadline already past gives a timeout of 0, so poll only checks readiness once.
        const int ready = poll(&entry, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero means the deadline passed; any other poll failure also counts as not connected.
        if (ready <= 0)
            return false;
        int error = 0;
        socklen_t size = sizeof error;
        // Writability alone does not mean success: SO_ERROR holds the connect's result, such as
        // ECONNREFUSED.
        return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
}

} // namespace

PxPvdTransport::PxPvdTransport(const char* host, int port, unsigned int timeoutMilliseconds)
    : host(host), port(port), timeoutMilliseconds(timeoutMilliseconds)
{
}

PxPvdTransport::~PxPvdTransport()
{
    disconnect();
}

bool PxPvdTransport::connect()
{
    if (isConnected())
        return true;
    // The deadline is fixed before the lookup, so the lookup's time counts against the time-out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // Numeric only: a name lookup could block far beyond the time-out.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* address = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &address) != 0)
        return false;
    // Only the first address the lookup returns is tried.
    const int candidate = ::socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    bool connected = false;
    if (candidate >= 0) {
        connected = ::connect(candidate, address->ai_addr, address->ai_addrlen) == 0 ||
                    (errno == EINPROGRESS && finishConnect(candidate, deadline));
        if (!connected)
            close(candidate);
    }
    freeaddrinfo(address);
    // socket is set only on success, so isConnected stays false throughout a failed attempt.
    if (connected)
        socket = candidate;
    return connected;
}

void PxPvdTransport::disconnect()
{
    if (socket >= 0)
        close(socket);
    socket = -1;
    // A half-sent message is discarded with the link, so a later reconnect never resumes a cut
    // message.
    pending.clear();
    pendingSent = 0;
}

bool PxPvdTransport::write(const PxU8* data, PxU32 length)
{
    // Flushing first lets the previous message finish, so a new one is dropped only if the old one
    // is still unsent.
    flush();
    if (!isConnected() || pendingSent < pending.size())
        return false;
    pending.assign(reinterpret_cast<const char*>(data), length);
    pendingSent = 0;
    flush();
    // True even when part of the message is still pending; false when sending broke the link.
    return isConnected();
}

void PxPvdTransport::flush()
{
    while (isConnected() && pendingSent < pending.size()) {
        // MSG_NOSIGNAL: a debugger that went away must not end the game with SIGPIPE.
        const ssize_t sent = send(socket, pending.data() + pendingSent, pending.size() - pendingSent,
                                  MSG_NOSIGNAL);
        // A zero return falls through to the last branch and disconnects.
        if (sent > 0)
            pendingSent += std::size_t(sent);
        else if (sent < 0 && errno == EINTR)
            continue;
        else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        else
            disconnect();
    }
}

PxPvdTransport* PxDefaultPvdSocketTransportCreate(const char* host, int port,
                                                  unsigned int timeoutInMilliseconds)
{
    assert(host && "PxDefaultPvdSocketTransportCreate(): no host");
    assert(port > 0 && port < 65536 && "PxDefaultPvdSocketTransportCreate(): port out of range");
    return detail::ObjectRegistry::instance().createTransport(host, port, timeoutInMilliseconds);
}

} // namespace physx
