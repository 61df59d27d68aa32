/*
 * Makes a loopback TCP listener with a backlog of 0 and fills that backlog with one non-blocking
 * connection, so later connection requests go unanswered. connectionRequestsWaitingOn counts such
 * unanswered requests by reading the system's IPv4 TCP table.
 */
#include "SaturatedListener.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(port));
    return address;
}

} // namespace

SaturatedListener::SaturatedListener(int wantedPort) : listener(socket(AF_INET, SOCK_STREAM, 0))
{
    // A port left in TIME_WAIT by an earlier run may be bound again; one with a listener may not.
    const int reuse = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address = loopback(wantedPort);
    socklen_t size = sizeof address;
    // If bind fails, the port stays 0 and listening() returns false.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0)
        return;
    EXPECT_EQ(listen(listener, 0), 0);
    EXPECT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    // The port is read back because wantedPort 0 lets the system choose it.
    port = ntohs(address.sin_port);
    queued = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    address = loopback(port);
    // The socket is non-blocking, so connect returns at once without waiting for the handshake.
    connect(queued, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The queue is full once the listener has a connection to accept.
    pollfd entry{listener, POLLIN, 0};
    EXPECT_EQ(poll(&entry, 1, 60000), 1);
}

SaturatedListener::~SaturatedListener()
{
    if (queued >= 0)
        close(queued);
    close(listener);
}

int connectionRequestsWaitingOn(int port)
{
    std::ostringstream peer;
    // The table shows ports as four uppercase hex digits, so port 5425 becomes ":1531".
    peer << ":" << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << port;
    std::ifstream table("/proc/net/tcp");
    std::string line, slot, local, remote, state;
    std::getline(table, line);
    int count = 0;
    // The first line of the table is a header. State "02" is SYN_SENT. Only the port suffix of the
    // remote column is compared.
    while (table >> slot >> local >> remote >> state && std::getline(table, line))
        count += state == "02" && remote.size() >= 5 && remote.substr(remote.size() - 5) == peer.str();
    return count;
}
