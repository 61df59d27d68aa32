#pragma once

#include "FrameHost.h"

#include <memory>

class FrameBody;
class PhysxSystem;
struct GLFWwindow;
struct Settings;

// The game's side of the entry point, on the thread that owns the context. main
// calls createResourceCache, startUp, runFramePass for every pass of the frame
// loop, releaseWithContext and releaseAfterWindow, in this order and at the
// points given below; the tests and benchmarks drive frame() instead of
// runFramePass. The game's objects live from start() until
// releaseAfterWindow(); the scene objects that the process-wide lists hold
// outlive them.
class Game : private FrameHost {
public:
    Game();
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Start-up, first piece: after the settings, before GLFW; makes no GL object.
    void createResourceCache();
    // Start-up, second piece: after the framework check.
    void installInputCallbacks(GLFWwindow* window);
    // Start-up, third piece: after the initial GL state, with the context
    // current: the physics world, the text renderer, the shaders, materials and
    // scene, the particles, camera and light, the full-screen quad with the two
    // off-screen framebuffers and the frame-loop state.
    void start(const Settings& settings, GLFWwindow* window);
    // Everything the entry point does once its framework check has passed,
    // with the cache created: installInputCallbacks, the initial GL state
    // (setInitialGlState) and start().
    void startUp(const Settings& settings, GLFWwindow* window);
    // The frame body: between the close-flag test and the buffer swap.
    void frame();
    // One pass of the frame loop after the close-flag test: frame(), the buffer
    // swap, event polling and then face culling back on while F2 leaves it on
    // (the bloom passes switch it off).
    void runFramePass();
    // Release, first piece: the loop is over and the context still current.
    void releaseWithContext();
    // Release, second piece: the window is gone and GLFW terminated; releases
    // the resource cache and then the game's objects in the reverse order of
    // their creation, with no GL call.
    void releaseAfterWindow();

    // The frame-loop state; between start() and releaseAfterWindow().
    FrameBody& frameBody();
    // The physics world, whose contact record the frame body reads; between
    // start() and releaseAfterWindow().
    PhysxSystem& physics();

private:
    struct Objects;

    double readClock() override;
    glm::dvec2 readCursor() override;
    void beginScenePass() override;
    void drawGroundAndStump() override;
    void drawOctree() override;
    void drawText(const HudText& text) override;
    void drawParticles(int count) override;
    void drawPowerUp() override;
    void composeFrame() override;

    GLFWwindow* window = nullptr;
    std::unique_ptr<Objects> objects;
};
