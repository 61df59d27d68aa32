#include "CurrentContext.h"

#include <GLFW/glfw3.h>

bool glContextIsCurrent()
{
    // Once GLFW is terminated, asking it for the context is an error that it
    // reports through the game's error callback, which would print one line per
    // object released at shutdown: the question is put with no callback.
    const GLFWerrorfun callback = glfwSetErrorCallback(nullptr);
    const bool current = glfwGetCurrentContext() != nullptr;
    glfwSetErrorCallback(callback);
    return current;
}
