#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// One GL debug message, as the context reported it.
struct GlMessage {
    GLenum source;
    GLenum type;
    GLuint id;
    GLenum severity;
    std::string text;
};

// Base of every GL test. The test process has one hidden 800 x 800 window whose
// context carries the game's own hints (OpenGL 4.3 core, debug context), made
// current before the first test and kept for all of them; in CI that is Mesa's
// llvmpipe under Xvfb. Debug output is synchronous, and any message of type
// Error fails the test unless the test provokes errors on purpose.
//
// GL state is shared by all tests of a process: a test sets what it relies on.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // This test provokes GL errors on purpose: they are recorded, not failed on.
    void allowGlErrors() { errorsAllowed = true; }

    // Every debug message recorded since this test began, and those of type Error.
    static const std::vector<GlMessage>& glMessages();
    static std::vector<GlMessage> glErrors();

    static GLFWwindow* window();

    // One RGBA8 pixel of the framebuffer bound for reading, origin bottom left.
    static glm::u8vec4 readPixel(int x, int y);

private:
    bool errorsAllowed = false;
};
