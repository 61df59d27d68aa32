// Preloaded into the game by `make bench` (LD_PRELOAD): stands in front of
// glfwSwapBuffers and writes the monotonic clock's reading after each swap, in
// seconds, one line each, to the file that POLLENWING_SWAP_LOG names. The game
// itself stays as it is; without the variable the shim only passes the call on.
//
// POLLENWING_FRAME_CLOCK="<rate>:<frames>" also stands in front of
// glfwGetTime: the game's clock then reads the swaps so far divided by the
// rate, and stops after the given number of swaps. Whatever moves with time
// (the power-up, the pollen) then stands still, at the same place in every run,
// so that two runs' pictures can be compared pixel by pixel.
//
// POLLENWING_STEP_CLOCK=<k> makes glfwGetTime a clock that gives every frame
// of the game exactly k physics steps of 1/60 s, however long the frame takes:
// the first reading (the start-up's) is 0, every later one k times the swaps
// so far plus one, plus a half, divided by 60. The first frame then runs k
// steps and carries half a step, and every later frame advances by k steps,
// half a step away from either rounding edge of the accumulator. The
// end-to-end tests that steer the bee steer it by game steps so: a key lands
// within as many steps of where the test meant it as the game runs between the
// test's look and its key. With k above 1 the game runs as on a machine that
// draws 60 / k frames a second, each frame catching up k steps.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

struct GLFWwindow;

namespace {

using SwapBuffers = void (*)(GLFWwindow*);
using GetTime = double (*)();

long swaps = 0;

int logFile()
{
    static const int file = [] {
        const char* path = std::getenv("POLLENWING_SWAP_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    }();
    return file;
}

struct FrameClock {
    double rate = 0.0; // 0: the real clock
    long frames = 0;
};

// The steps of every frame, 0 for no step clock.
long stepsPerFrame()
{
    const char* text = std::getenv("POLLENWING_STEP_CLOCK");
    if (!text)
        return 0;
    char* end = nullptr;
    const long steps = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && steps >= 1 && steps <= 60)
        return steps;
    std::fprintf(stderr, "POLLENWING_STEP_CLOCK must count 1 to 60 steps, not \"%s\"; the real clock runs\n", text);
    return 0;
}

FrameClock frameClock()
{
    FrameClock clock;
    const char* text = std::getenv("POLLENWING_FRAME_CLOCK");
    if (text && std::sscanf(text, "%lf:%ld", &clock.rate, &clock.frames) == 2 && clock.rate > 0.0 && clock.frames >= 0)
        return clock;
    if (text)
        std::fprintf(stderr, "POLLENWING_FRAME_CLOCK must read <rate>:<frames>, not \"%s\"; the real clock runs\n", text);
    return {};
}

} // namespace

extern "C" void glfwSwapBuffers(GLFWwindow* window)
{
    static const auto next = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    next(window);
    ++swaps;
    const int file = logFile();
    if (file < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    // A line lost to a failed write only shortens the sample.
    [[maybe_unused]] const ssize_t written = write(file, line, static_cast<size_t>(length));
}

extern "C" double glfwGetTime()
{
    static const auto next = reinterpret_cast<GetTime>(dlsym(RTLD_NEXT, "glfwGetTime"));
    static const long steps = stepsPerFrame();
    static long readings = 0;
    if (steps > 0)
        return readings++ == 0 ? 0.0 : (static_cast<double>(steps * (swaps + 1)) + 0.5) / 60.0;
    static const FrameClock clock = frameClock();
    if (clock.rate == 0.0)
        return next();
    return static_cast<double>(std::min(swaps, clock.frames)) / clock.rate;
}
