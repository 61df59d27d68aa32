// Pollenwing's entry point: settings, window and GL context, diagnostics, the
// frame loop and the shutdown. The game itself hooks in through Game.

#include "Diagnostics.h"
#include "Game.h"
#include "HeapTrimmer.h"
#include "Settings.h"

#include "framework/ConsolePause.h"
#include "framework/Framework.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <INIReader.h>

#include <algorithm>
#include <iostream>
#include <string>

namespace {

// How each of the four checked start-up steps ends.
int failStartup(const std::string& reason)
{
    glfwTerminate();
    std::cout << "ERROR: " << reason << std::endl;
    pauseConsole();
    return 1;
}

} // namespace

int main()
{
    installUncaughtExceptionHandler();
    keepPlayingWhenOutputCloses();
    const INIReader reader = openSettings(settingsPath);
    const Settings settings = readSettings(reader);

    Game game;
    game.createResourceCache();

    glfwSetErrorCallback(glfwErrorCallback);
    if (!glfwInit())
        return failStartup("Failed to init GLFW");

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_REFRESH_RATE, settings.refreshRate);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, 4);

    GLFWmonitor* monitor = settings.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    // GLFW refuses a size below 1 through the error callback, but a negative one
    // trips its assertion (and aborts) first; 0 is refused the same way without it.
    GLFWwindow* gameWindow = glfwCreateWindow(std::max(settings.windowWidth, 0), std::max(settings.windowHeight, 0),
                                              settings.window_title.c_str(), monitor, nullptr);
    if (!gameWindow)
        return failStartup("Failed to create window");

    glfwMakeContextCurrent(gameWindow);
    glewExperimental = GL_TRUE;
    const GLenum glewCode = glewInit();
    if (glewCode != GLEW_OK)
        return failStartup(std::string("Failed to init GLEW: ") +
                           reinterpret_cast<const char*>(glewGetErrorString(glewCode)));

    if (glDebugMessageCallback) {
        glDebugMessageCallback(glDebugOutputCallback, nullptr);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }

    if (!initFramework())
        return failStartup("Failed to init framework");

    game.startUp(settings, gameWindow);
    HeapTrimmer heap;
    heap.trim();

    while (!glfwWindowShouldClose(gameWindow)) {
        game.runFramePass();
        heap.afterFrame();
    }

    game.releaseWithContext();
    destroyFramework();
    glfwDestroyWindow(gameWindow);
    glfwTerminate();
    game.releaseAfterWindow();
    return 0;
}
