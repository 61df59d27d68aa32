/*
 * Tests the game's diagnostic output. formatGlDebugMessage is checked against a table of GL debug
 * sources, types and severities, including out-of-table values and the AMD categories;
 * glDebugOutputCallback must print a formatted line for every message but two ids, and
 * glfwErrorCallback its code and description. The uncaught-exception cases run the helper program
 * at UNCAUGHT_THROW_PATH through the shell, with each output stream sent to its own file in a
 * temporary folder, then check the exit status and both files.
 */
#include "app/Diagnostics.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// One row: the four numbers passed to formatGlDebugMessage and the whole line expected back for
// the message "msg".
struct MessageCase {
    GLenum source;
    GLenum type;
    GLuint id;
    GLenum severity;
    const char* expected;
};

// The ids differ from row to row, so the id alone tells a failing row apart.
void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << "id " << c.id;
}

class GlDebugMessage : public testing::TestWithParam<MessageCase> {};

// The layout is the message, then the source, type and severity names, then the id in unsigned
// decimal, so 4294967295 stays positive. Notification severity, severity 0 and the marker type all
// come out as "Unknown".
TEST_P(GlDebugMessage, NamesSourceTypeSeverityAndDecimalId)
{
    const MessageCase& c = GetParam();
    EXPECT_EQ(formatGlDebugMessage(c.source, c.type, c.id, c.severity, "msg"), c.expected);
}

// With no naming function given, GoogleTest names these rows by their index.
INSTANTIATE_TEST_SUITE_P(
    Tables, GlDebugMessage,
    testing::Values(
        MessageCase{GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 1282, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = API, Type = Error, Severity = High, ID = 1282]"},
        MessageCase{GL_DEBUG_SOURCE_WINDOW_SYSTEM, GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR, 1, GL_DEBUG_SEVERITY_MEDIUM,
                    "OpenGL Error: msg [Source = Window System, Type = Deprecated Behavior, Severity = Medium, ID = 1]"},
        MessageCase{GL_DEBUG_SOURCE_SHADER_COMPILER, GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR, 2, GL_DEBUG_SEVERITY_LOW,
                    "OpenGL Error: msg [Source = Shader Compiler, Type = Undefined Behavior, Severity = Low, ID = 2]"},
        MessageCase{GL_DEBUG_SOURCE_THIRD_PARTY, GL_DEBUG_TYPE_PORTABILITY, 3, GL_DEBUG_SEVERITY_NOTIFICATION,
                    "OpenGL Error: msg [Source = Third Party, Type = Portability, Severity = Unknown, ID = 3]"},
        MessageCase{GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_PERFORMANCE, 4, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = Application, Type = Performance, Severity = High, ID = 4]"},
        MessageCase{GL_DEBUG_SOURCE_OTHER, GL_DEBUG_TYPE_OTHER, 5, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = Other, Type = Other, Severity = High, ID = 5]"},
        MessageCase{GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_MARKER, 4294967295u, 0,
                    "OpenGL Error: msg [Source = API, Type = Unknown, Severity = Unknown, ID = 4294967295]"},
        // The AMD categories: each names what its table knows, and "Unknown" elsewhere.
        MessageCase{GL_DEBUG_CATEGORY_API_ERROR_AMD, GL_DEBUG_CATEGORY_API_ERROR_AMD, 6, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = API, Type = Unknown, Severity = High, ID = 6]"},
        MessageCase{GL_DEBUG_CATEGORY_WINDOW_SYSTEM_AMD, GL_DEBUG_CATEGORY_WINDOW_SYSTEM_AMD, 7, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = Window System, Type = Unknown, Severity = High, ID = 7]"},
        MessageCase{GL_DEBUG_CATEGORY_DEPRECATION_AMD, GL_DEBUG_CATEGORY_DEPRECATION_AMD, 8, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = Unknown, Type = Deprecated Behavior, Severity = High, ID = 8]"},
        MessageCase{GL_DEBUG_CATEGORY_UNDEFINED_BEHAVIOR_AMD, GL_DEBUG_CATEGORY_UNDEFINED_BEHAVIOR_AMD, 9, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = Unknown, Type = Undefined Behavior, Severity = High, ID = 9]"},
        MessageCase{GL_DEBUG_CATEGORY_PERFORMANCE_AMD, GL_DEBUG_CATEGORY_PERFORMANCE_AMD, 10, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = Unknown, Type = Performance, Severity = High, ID = 10]"},
        MessageCase{GL_DEBUG_CATEGORY_SHADER_COMPILER_AMD, GL_DEBUG_CATEGORY_SHADER_COMPILER_AMD, 11, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = Shader Compiler, Type = Unknown, Severity = High, ID = 11]"},
        MessageCase{GL_DEBUG_CATEGORY_APPLICATION_AMD, GL_DEBUG_CATEGORY_APPLICATION_AMD, 12, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = Application, Type = Unknown, Severity = High, ID = 12]"},
        MessageCase{GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_CATEGORY_OTHER_AMD, 13, GL_DEBUG_SEVERITY_HIGH,
                    "OpenGL Error: msg [Source = Other, Type = Other, Severity = High, ID = 13]"}));

// Ids 131185 and 131218 print nothing, while 131184, one below the first, is printed with a
// closing newline. The message "c" comes out whole although length is 0, so the text is read up to
// its terminating null.
TEST(GlDebugOutputCallback, SkipsTheTwoChattyIdsAndPrintsEveryOther)
{
    testing::internal::CaptureStdout();
    glDebugOutputCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, 131185, GL_DEBUG_SEVERITY_NOTIFICATION, 0, "a", nullptr);
    glDebugOutputCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, 131218, GL_DEBUG_SEVERITY_NOTIFICATION, 0, "b", nullptr);
    glDebugOutputCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, 131184, GL_DEBUG_SEVERITY_NOTIFICATION, 0, "c", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "OpenGL Error: c [Source = API, Type = Other, Severity = Unknown, ID = 131184]\n");
}

TEST(GlfwErrorCallback, PrintsCodeAndDescription)
{
    testing::internal::CaptureStdout();
    // Written to standard output rather than standard error, with the code in decimal.
    glfwErrorCallback(65540, "Invalid window size 0x0");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GLFW error 65540: Invalid window size 0x0\n");
}

// What a program that installed the game's handler leaves when an exception
// escapes it: the thrown text on standard error, the open line of standard
// output, and status 1 rather than a signal.
struct ThrowCase {
    // The argument that tells the helper program what kind of value to throw.
    const char* kind;
    // The exact text expected on standard error: a thrown null C string leaves only the newline,
    // and a thrown int leaves nothing.
    const char* standardError;
};

void PrintTo(const ThrowCase& c, std::ostream* os)
{
    *os << c.kind;
}

class UncaughtException : public testing::TestWithParam<ThrowCase> {};

TEST_P(UncaughtException, EndsWithItsTextOnStandardErrorAndStatus1)
{
    const TempDir dir;
    const std::filesystem::path out = dir.path() / "stdout.txt";
    const std::filesystem::path err = dir.path() / "stderr.txt";
    // Both paths are put in single quotes for the shell, and each stream goes to its own file.
    const std::string command = std::string("'") + UNCAUGHT_THROW_PATH + "' " + GetParam().kind + " > '" +
                                out.string() + "' 2> '" + err.string() + "'";
    // std::system returns a wait status; WIFEXITED is false for a process ended by a signal, and
    // the ASSERT stops the test there.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(err), GetParam().standardError);
    // Every kind must leave the same unfinished line on standard output, with no newline after it.
    EXPECT_EQ(readFile(out), "Init: bee, ");
}

INSTANTIATE_TEST_SUITE_P(
    Thrown, UncaughtException,
    testing::Values(ThrowCase{"c-string", "failed to create PxCreateFoundation\n"},
                    ThrowCase{"null-c-string", "\n"},
                    ThrowCase{"string", "failed to create PxCreatePhysics\n"},
                    ThrowCase{"exception", "Framebuffer error: 36061\n"},
                    ThrowCase{"int", ""}),
    [](const testing::TestParamInfo<ThrowCase>& info) {
        // GoogleTest names may hold only letters, digits and underscores, so "null-c-string"
        // becomes "nullcstring".
        std::string name = info.param.kind;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

} // namespace
