#pragma once

struct GLFWwindow;

// A hidden 800 x 800 window whose context carries the game's hints (OpenGL 4.3
// core; a debug context when asked), made current, with GLEW loaded and the
// error GLEW's start leaves behind cleared. On failure it says on standard
// error what failed and returns nullptr. GLFW stays initialised either way.
GLFWwindow* openHiddenContext(const char* title, bool debugContext);
