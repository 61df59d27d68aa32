/*
 * Opens one hidden GL context per process through a global test environment and routes its
 * synchronous debug output into a list shared by every test. Each GlTest makes that context
 * current and empties the list on set-up. On tear-down it turns each recorded message of type
 * Error into a failure unless the test allowed errors.
 */
#include "GlTest.h"
#include "HiddenContext.h"

#include <cstdlib>

namespace {

GLFWwindow* testWindow = nullptr;
std::vector<GlMessage> messages;

void GLAPIENTRY recordGlMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei,
                                const GLchar* message, const void*)
{
    // The text is copied into a std::string here, because the driver's message buffer is only
    // valid for the length of the callback.
    messages.push_back({source, type, id, severity, message});
}

// Made once per process, when the first test is about to run (listing the tests
// needs no display).
class GlContextEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        testWindow = openHiddenContext("gl test", true);
        // Without a context no GL test can run, so the whole process stops.
        if (!testWindow)
            std::exit(1);
        glEnable(GL_DEBUG_OUTPUT);
        // Synchronous output runs the callback inside the GL call that caused it, so each message
        // lands in the test that made that call.
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        glDebugMessageCallback(recordGlMessage, nullptr);
    }

    void TearDown() override
    {
        glfwDestroyWindow(testWindow);
        testWindow = nullptr;
        glfwTerminate();
    }
};

} // namespace

void GlTest::SetUp()
{
    glfwMakeContextCurrent(testWindow);
    // Messages left by earlier tests or by the environment's set-up must not count against this
    // test.
    messages.clear();
}

void GlTest::TearDown()
{
    if (!errorsAllowed) {
        for (const GlMessage& m : glErrors())
            ADD_FAILURE() << "GL error " << m.id << ": " << m.text;
    }
    messages.clear();
}

const std::vector<GlMessage>& GlTest::glMessages()
{
    return messages;
}

std::vector<GlMessage> GlTest::glErrors()
{
    std::vector<GlMessage> errors;
    for (const GlMessage& m : messages)
        if (m.type == GL_DEBUG_TYPE_ERROR)
            errors.push_back(m);
    return errors;
}

GLFWwindow* GlTest::window()
{
    return testWindow;
}

glm::u8vec4 GlTest::readPixel(int x, int y)
{
    glm::u8vec4 pixel(0);
    // The pack alignment stays at 1 after this call, because GL state is shared by the whole
    // process.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel[0]);
    return pixel;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests run in a fresh process that makes its own context.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::AddGlobalTestEnvironment(new GlContextEnvironment);
    return RUN_ALL_TESTS();
}
