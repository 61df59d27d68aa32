#pragma once

struct GLFWwindow;
struct Settings;

// The game's side of the entry point: main calls these at its fixed points.
class Game {
public:
    // Start-up, first piece: after the settings, before GLFW; makes no GL object.
    void createResourceCache();
    // Start-up, second piece: after the framework check.
    void installInputCallbacks(GLFWwindow* window);
    // Start-up, third piece: after the initial GL state, with the context current.
    void start(const Settings& settings, GLFWwindow* window);
    // The frame body: between the close-flag test and the buffer swap.
    void frame();
    // Release, first piece: the loop is over and the context still current.
    void releaseWithContext();
    // Release, second piece: the window is gone and GLFW terminated; no GL call
    // may be made from here on.
    void releaseAfterWindow();
};
