/*
 * Initialises GLFW, then asks for a hidden, non-resizable 4.3 core window and makes it current. It
 * then loads the GL entry points through GLEW and drains the error queue.
 */
#include "HiddenContext.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <iostream>

GLFWwindow* openHiddenContext(const char* title, bool debugContext)
{
    if (!glfwInit()) {
        std::cerr << "no display for GLFW (run under xvfb-run)" << std::endl;
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, debugContext ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(800, 800, title, nullptr, nullptr);
    if (!window) {
        std::cerr << "no OpenGL 4.3 core context on this display" << std::endl;
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    // GLEW then looks up every entry point without relying on the extension string, which a core
    // context does not offer the old way.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::cerr << "glewInit failed" << std::endl;
        // Only the window is destroyed here, so GLFW is left initialised for the caller.
        glfwDestroyWindow(window);
        return nullptr;
    }
    // glewInit asks for the extension string the compatibility way, which a
    // core context refuses; that error is GLEW's.
    while (glGetError() != GL_NO_ERROR) {
    }
    return window;
}
