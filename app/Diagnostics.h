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

// Nothing catches the exceptions that report a failure (the physics set-up's C
// strings, an off-screen framebuffer's std::runtime_error): installed first
// thing in main, this ends the process on one with the text it carries (a C
// string, a std::string or a std::exception's what()) and a line end on
// standard error, and exit status 1, without the console pause or a signal.
void installUncaughtExceptionHandler();

// The console output is a log, not the game's purpose: once its reader has gone
// (a pager closed, `pollenwing | head`), writes there fail instead of ending
// the process with SIGPIPE, and the streams drop what follows. Called first
// thing in main.
void keepPlayingWhenOutputCloses();
