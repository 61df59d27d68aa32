// Preloaded into the game by `make bench` (LD_PRELOAD): stands in front of
// glfwSwapBuffers and writes the monotonic clock's reading after each swap, in
// seconds, one line each, to the file that POLLENWING_SWAP_LOG names. The game
// itself stays as it is; without the variable the shim only passes the call on.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct GLFWwindow;

namespace {

using SwapBuffers = void (*)(GLFWwindow*);

int logFile()
{
    static const int file = [] {
        const char* path = std::getenv("POLLENWING_SWAP_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    }();
    return file;
}

} // namespace

extern "C" void glfwSwapBuffers(GLFWwindow* window)
{
    static const auto next = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    next(window);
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
