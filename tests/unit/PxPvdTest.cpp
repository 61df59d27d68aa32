/*
 * Tests the visual debugger connection against real loopback TCP sockets. Socket wraps a raw
 * descriptor, and its listen binds to a port the system chooses and returns that port. HoseFlight
 * builds a world that connects to that port; the test accepts the connection, flies the bee, then
 * reads the stream and splits it with parseFrames into one Frame per step. Other tests check that
 * losing the listener leaves the simulation unchanged, and that a failed connect gives up within
 * its time-out.
 */
#include "PxTestWorld.h"
#include "SaturatedListener.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <sstream>

using namespace physx;

namespace {

// A TCP socket on 127.0.0.1 at a port the system picks, closed with the object.
class Socket {
public:
    Socket() : fd(socket(AF_INET, SOCK_STREAM, 0)) {}
    // Takes ownership of an already open descriptor, such as the one accept returns.
    explicit Socket(int fd) : fd(fd) {}
    ~Socket() { close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    void close()
    {
        // close can be called more than once: after the first call fd is -1, and later calls do
        // nothing.
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    // Binds and listens; returns the port.
    int listen(int backlog)
    {
        // The zeroed port asks bind for any free port, and getsockname then reads back the port it
        // was given.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(::listen(fd, backlog), 0);
        EXPECT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
        return ntohs(address.sin_port);
    }

    // Everything that arrives until nothing more comes for 100 ms.
    std::string readAll() const
    {
        std::string text;
        char buffer[4096];
        pollfd entry{fd, POLLIN, 0};
        // Stops after 100 ms with no new data, at end of stream, or on a read error, so it returns
        // everything sent up to a quiet spell.
        while (poll(&entry, 1, 100) == 1) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, std::size_t(n));
        }
        return text;
    }

    int fd;
};

struct Frame {
    int step;
    std::vector<std::string> actors;
    std::vector<std::string> contacts;
};

std::vector<Frame> parseFrames(const std::string& text)
{
    // Starts with one open frame. Each "end N" line closes the current frame with step N and opens
    // the next, so the last frame is always an empty one.
    std::vector<Frame> frames(1);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "actor")
            frames.back().actors.push_back(line);
        else if (kind == "contact")
            frames.back().contacts.push_back(line);
        else if (kind == "end" && fields >> frames.back().step)
            frames.emplace_back();
        else
            ADD_FAILURE() << "unknown line: " << line;
    }
    // The trailing open frame must be empty; any lines in it mean the stream stopped partway
    // through a frame.
    EXPECT_TRUE(frames.back().actors.empty() && frames.back().contacts.empty()) << "cut frame";
    frames.pop_back();
    return frames;
}

// The bee flies into a box called "garden hose" for 40 steps.
struct HoseFlight {
    explicit HoseFlight(int debuggerPort)
        : world([&] {
              PxTestWorldOptions options;
              options.debuggerPort = debuggerPort;
              return options;
          }())
    {
        world.box(PxVec3(0, 0, 0), PxVec3(1, 1, 1))->setName("garden hose");
        bee = world.bee(PxVec3(-5, 0, 0));
    }
    void fly(int steps) { world.drive(bee, PxVec3(8, 0, 0), steps); }

    PxTestWorld world;
    PxRigidDynamic* bee;
};

TEST(PxPvd, SendsOneParsableFrameAfterEachStep)
{
    Socket listener;
    const int port = listener.listen(1);
    HoseFlight flight(port);
    ASSERT_TRUE(flight.world.pvd->isConnected());
    // The world connected before this accept; the backlog of 1 held the connection until the test
    // took it.
    Socket debugger(accept(listener.fd, nullptr, nullptr));
    flight.fly(40);

    const std::vector<Frame> frames = parseFrames(debugger.readAll());
    ASSERT_EQ(frames.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(frames[i].step, i + 1);
        ASSERT_EQ(frames[i].actors.size(), 2u);
        // Line fields: id, position x y z, quaternion x y z w, then the name. The box is actor 0
        // at the origin with the identity rotation.
        EXPECT_EQ(frames[i].actors[0], "actor 0 0 0 0 0 0 0 1 garden hose");
    }

    // The bee's last pose, every float given back exactly.
    std::istringstream bee(frames.back().actors[1]);
    std::string word, name;
    int id;
    PxTransform pose;
    bee >> word >> id >> pose.p.x >> pose.p.y >> pose.p.z >> pose.q.x >> pose.q.y >> pose.q.z >> pose.q.w >> name;
    EXPECT_EQ(id, 1);
    // Exact equality means the floats were written with enough digits to read back bit for bit.
    EXPECT_EQ(pose, flight.bee->getGlobalPose());
    EXPECT_EQ(name, "bee");

    ASSERT_EQ(flight.world.callback.reports.size(), 1u);
    for (const Frame& frame : frames) {
        // Contact lines appear only in the frame of the step in which the callback saw the found
        // report.
        if (frame.step == flight.world.callback.reports[0].step)
            EXPECT_EQ(frame.contacts, std::vector<std::string>{"contact 1 0 found 0 0"});
        else
            EXPECT_TRUE(frame.contacts.empty()) << "step " << frame.step;
    }
}

TEST(PxPvd, ListenerGoingAwayMidRunChangesNothing)
{
    Socket listener;
    HoseFlight watched(listener.listen(1));
    Socket debugger(accept(listener.fd, nullptr, nullptr));
    watched.fly(10);
    debugger.close();
    listener.close();
    // Writes to the closed peer fail with EPIPE, which would end the process if it raised SIGPIPE.
    watched.fly(30);
    EXPECT_FALSE(watched.world.pvd->isConnected());

    // Port 0 is the comparison run; its results must match the watched run's reports and bee pose
    // exactly.
    HoseFlight alone(0);
    alone.fly(40);
    EXPECT_EQ(describe(watched.world.callback.reports), describe(alone.world.callback.reports));
    EXPECT_EQ(watched.bee->getGlobalPose(), alone.bee->getGlobalPose());
}

enum class Listener { None, Saturated };

void PrintTo(Listener listener, std::ostream* os)
{
    *os << (listener == Listener::None ? "None" : "Saturated");
}

class PxPvdConnect : public testing::TestWithParam<Listener> {};

// Nobody listening refuses at once. A listener that never answers leaves the
// connect to wait out its 10 ms time-out, and then give up, leaving no request
// behind.
TEST_P(PxPvdConnect, GivesUpAtTheTimeout)
{
    SaturatedListener saturated;
    ASSERT_TRUE(saturated.listening());
    Socket refusing;
    // Only one branch runs, so in the saturated case refusing is never bound. In the other case
    // the port is bound and then freed, leaving nothing listening on it.
    const int port = GetParam() == Listener::Saturated ? saturated.port : refusing.listen(0);
    refusing.close();
    PxTestWorld world;
    PxPvd* pvd = PxCreatePvd(*world.foundation);
    // The third argument is the connect time-out, the 10 ms that the elapsed-time check measures
    // against.
    PxPvdTransport* transport = PxDefaultPvdSocketTransportCreate("127.0.0.1", port, 10);
    const int waitingBefore = connectionRequestsWaitingOn(port);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(pvd->connect(*transport, PxPvdInstrumentationFlag::eALL));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(pvd->isConnected());
    // The number of waiting requests must not change, so a connect that gave up leaves no request
    // queued on the port.
    EXPECT_EQ(connectionRequestsWaitingOn(port), waitingBefore);
    if (GetParam() == Listener::Saturated) {
        EXPECT_GE(elapsed, std::chrono::milliseconds(10));
        // Only tells the time-out from the system's own give-up; no load comes near it.
        EXPECT_LT(elapsed, std::chrono::seconds(30));
    }
}

INSTANTIATE_TEST_SUITE_P(Listeners, PxPvdConnect, testing::Values(Listener::None, Listener::Saturated),
                         [](const auto& info) { return info.param == Listener::None ? "None" : "Saturated"; });

} // namespace
