#pragma once

#include <GL/glew.h>

#include <string>

// GLFW's error callback: "GLFW error <code>: <description>" on standard output.
void glfwErrorCallback(int code, const char* description);

// The GL debug-output callback: prints formatGlDebugMessage's line, except for
// the messages 131185 and 131218, which it skips.
void GLAPIENTRY glDebugOutputCallback(GLenum source, GLenum type, GLuint id, GLenum severity,
                                      GLsizei length, const GLchar* message, const void* userParam);

// "OpenGL Error: <message> [Source = ..., Type = ..., Severity = ..., ID = <id>]",
// whatever the type; the AMD debug-output categories are named beside the core
// enumerants.
std::string formatGlDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity,
                                 const char* message);
