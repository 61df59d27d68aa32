#pragma once

#include <glm/glm.hpp>

#include <string>

// One on-screen text: its first pen position in the text renderer's 800 x 600
// space (origin at the window's lower-left corner, y up), its scale and colour.
struct HudText {
    std::string text;
    float x;
    float y;
    float scale;
    glm::vec3 colour;
};

// The window's and GL's side of the frame body: the clock, the cursor and the
// drawing, called at the frame's fixed points (FrameBody::run). The game
// implements it over GLFW and its renderers; a frame body run without a window
// (in a test or a benchmark) may draw nothing.
class FrameHost {
public:
    virtual ~FrameHost() = default;

    // The GLFW clock, in seconds.
    virtual double readClock() = 0;
    // The cursor position in window coordinates.
    virtual glm::dvec2 readCursor() = 0;

    // Binds framebuffer A, clears it with the sky colour, switches depth testing
    // on and draws the bee.
    virtual void beginScenePass() = 0;
    // The ground and the stump.
    virtual void drawGroundAndStump() = 0;
    // The octree's objects at the detail levels of the latest Octtree::updateLod.
    virtual void drawOctree() = 0;
    virtual void drawText(const HudText& text) = 0;
    // Uploads the first `count` entries of the particle staging array and draws them.
    virtual void drawParticles(int count) = 0;
    virtual void drawPowerUp() = 0;
    // The bright pass into framebuffer B and the final composition into the window.
    virtual void composeFrame() = 0;
};
