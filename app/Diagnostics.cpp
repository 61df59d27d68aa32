/*
 * Reports failures and driver messages for the process. Three lookup functions turn debug-output
 * enums into names, formatGlDebugMessage joins them into one line, and glDebugOutputCallback
 * prints that line unless the id is one of two filtered ones. glfwErrorCallback prints GLFW's
 * errors the same way on standard output. installUncaughtExceptionHandler makes
 * endOnUncaughtException the terminate handler: it rethrows the active exception to learn its
 * type, prints its text, flushes and exits with status 1. keepPlayingWhenOutputCloses ignores
 * SIGPIPE.
 */
#include "Diagnostics.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

namespace {

const char* sourceText(GLenum source)
{
    switch (source) {
    case GL_DEBUG_SOURCE_API:
    // Each AMD category gets the same label as its core counterpart. The program compiles, so the
    // values differ and the case labels cannot clash.
    case GL_DEBUG_CATEGORY_API_ERROR_AMD:
        return "API";
    case GL_DEBUG_SOURCE_WINDOW_SYSTEM:
    case GL_DEBUG_CATEGORY_WINDOW_SYSTEM_AMD:
        return "Window System";
    case GL_DEBUG_SOURCE_SHADER_COMPILER:
    case GL_DEBUG_CATEGORY_SHADER_COMPILER_AMD:
        return "Shader Compiler";
    // Third Party has no AMD category listed here, so only the core enumerant reaches it.
    case GL_DEBUG_SOURCE_THIRD_PARTY:
        return "Third Party";
    case GL_DEBUG_SOURCE_APPLICATION:
    case GL_DEBUG_CATEGORY_APPLICATION_AMD:
        return "Application";
    case GL_DEBUG_SOURCE_OTHER:
    case GL_DEBUG_CATEGORY_OTHER_AMD:
        return "Other";
    default:
        return "Unknown";
    }
}

const char* typeText(GLenum type)
{
    switch (type) {
    case GL_DEBUG_TYPE_ERROR:
        return "Error";
    case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR:
    case GL_DEBUG_CATEGORY_DEPRECATION_AMD:
        return "Deprecated Behavior";
    case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR:
    case GL_DEBUG_CATEGORY_UNDEFINED_BEHAVIOR_AMD:
        return "Undefined Behavior";
    case GL_DEBUG_TYPE_PORTABILITY:
        return "Portability";
    case GL_DEBUG_TYPE_PERFORMANCE:
    case GL_DEBUG_CATEGORY_PERFORMANCE_AMD:
        return "Performance";
    case GL_DEBUG_TYPE_OTHER:
    case GL_DEBUG_CATEGORY_OTHER_AMD:
        return "Other";
    default:
        return "Unknown";
    }
}

// GL_DEBUG_SEVERITY_NOTIFICATION is not listed, so notification messages print "Unknown".
const char* severityText(GLenum severity)
{
    switch (severity) {
    case GL_DEBUG_SEVERITY_HIGH:
        return "High";
    case GL_DEBUG_SEVERITY_MEDIUM:
        return "Medium";
    case GL_DEBUG_SEVERITY_LOW:
        return "Low";
    default:
        return "Unknown";
    }
}

// The run time's default would abort, a signal, and say nothing of a thrown
// C string.
[[noreturn]] void endOnUncaughtException()
{
    // std::current_exception gives null when terminate is called with no exception in flight. In
    // that case nothing is printed, and the process still exits with status 1.
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
        } catch (const char* text) {
            // A null C-string pointer prints as an empty line, because inserting a null char
            // pointer into a stream is undefined.
            std::cerr << (text ? text : "") << '\n';
        } catch (const std::string& text) {
            std::cerr << text << '\n';
        } catch (...) {
        }
    }
    // Not exit: the process-wide objects may be in the middle of their work.
    std::cout.flush();
    std::cerr.flush();
    // std::fflush(nullptr) flushes every C stdio output stream. std::_Exit runs no atexit handlers
    // or static destructors and flushes nothing itself, so the flushes above must come first.
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

void installUncaughtExceptionHandler()
{
    // This replaces whatever terminate handler was installed before it.
    std::set_terminate(endOnUncaughtException);
}

void keepPlayingWhenOutputCloses()
{
    std::signal(SIGPIPE, SIG_IGN);
}

void glfwErrorCallback(int code, const char* description)
{
    // std::endl flushes, so each message is out before a crash that might follow it.
    std::cout << "GLFW error " << code << ": " << description << std::endl;
}

void GLAPIENTRY glDebugOutputCallback(GLenum source, GLenum type, GLuint id, GLenum severity,
                                      GLsizei, const GLchar* message, const void*)
{
    // Driver chatter about buffer placement and shader recompiles.
    if (id == 131185 || id == 131218)
        return;
    std::cout << formatGlDebugMessage(source, type, id, severity, message) << std::endl;
}

std::string formatGlDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity,
                                 const char* message)
{
    // The chain starts from a std::string so that every + appends; two C strings cannot be added.
    // For example, source API, type Error, severity High and id 5 give "... [Source = API, Type =
    // Error, Severity = High, ID = 5]".
    return std::string("OpenGL Error: ") + message + " [Source = " + sourceText(source) +
           ", Type = " + typeText(type) + ", Severity = " + severityText(severity) +
           ", ID = " + std::to_string(id) + "]";
}
