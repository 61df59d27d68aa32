/*
 * Tests the framework's start-up and tear-down in a live GL context. initFramework builds the demo
 * mesh's vertex array and two buffers into globals. Only when no program is current does it also
 * make a default program, which it leaves current. destroyFramework deletes these, while
 * resetFrameworkProcessWideState drops the default program and zeroes the globals without deleting
 * the mesh. startUp zeroes the globals and captures stdout before each attempt, so a failed
 * attempt can be checked for leaving everything at zero.
 */
#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"

#include "framework/Framework.h"
#include "framework/ProcessWide.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Reads back through GL_COPY_READ_BUFFER so the array and element bindings under test stay
// untouched; the element count is the byte size divided by sizeof(T), dropping any remainder.
template <typename T>
std::vector<T> bufferContents(GLuint buffer)
{
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint size = 0;
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    std::vector<T> contents(static_cast<std::size_t>(size) / sizeof(T));
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, contents.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return contents;
}

// What one start-up attempt made: the demo mesh's globals were zeroed before it.
struct StartUp {
    bool ready;
    std::string output;
    // The globals as the attempt left them; after a failure all must be zero.
    GLuint vao, vbo, ibo;
    std::uint32_t indexCount;
    bool hasDefaultProgram;
};

StartUp startUp()
{
    // Zeroing first means a failed attempt is seen to make nothing, instead of passing on names
    // left by an earlier test.
    demoVao = demoVbo = demoIbo = 0;
    demoIndexCount = 0;
    testing::internal::CaptureStdout();
    const bool ready = initFramework();
    return {ready, testing::internal::GetCapturedStdout(), demoVao, demoVbo, demoIbo, demoIndexCount,
            defaultShader != nullptr};
}

void expectFailedWith(const StartUp& attempt, const std::string& message)
{
    EXPECT_FALSE(attempt.ready);
    EXPECT_EQ(attempt.output, message);
    // One sum checks that none of the three names or the count was set.
    EXPECT_EQ(attempt.vao + attempt.vbo + attempt.ibo + attempt.indexCount, 0u);
    EXPECT_FALSE(attempt.hasDefaultProgram);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
}

class FrameworkTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Every test starts with no program current, the case in which start-up makes the default
        // program; a test that wants its own program makes it current itself.
        glUseProgram(0);
    }
};

TEST_F(FrameworkTest, WithNoProgramCurrentTheDefaultProgramIsMadeAndLeftCurrent)
{
    const StartUp attempt = startUp();
    ASSERT_TRUE(attempt.ready);
    EXPECT_EQ(attempt.output, "");
    ASSERT_NE(defaultShader, nullptr);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(defaultShader->getProgram()));
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    // Start-up leaves the array-buffer binding on the demo VBO while the vertex array and element
    // bindings go back to zero.
    EXPECT_EQ(glInteger(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(demoVbo));

    destroyFramework();
    EXPECT_EQ(defaultShader, nullptr);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_FALSE(glIsVertexArray(demoVao));
    EXPECT_FALSE(glIsBuffer(demoVbo));
    EXPECT_FALSE(glIsBuffer(demoIbo));
}

TEST_F(FrameworkTest, WithAProgramCurrentThatProgramStays)
{
    // With this program current, start-up must make no default program and must leave this one
    // current through destroyFramework.
    Shader own;
    own.use();
    const StartUp attempt = startUp();
    ASSERT_TRUE(attempt.ready);
    EXPECT_EQ(defaultShader, nullptr);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(own.getProgram()));
    EXPECT_TRUE(glIsVertexArray(demoVao));

    destroyFramework();
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(own.getProgram()));
    EXPECT_FALSE(glIsVertexArray(demoVao));
}

TEST_F(FrameworkTest, WithNoCurrentContextItFailsAndMakesNothing)
{
    // Start-up must fail on a missing context; the window's context is made current again before
    // any expectation, so the GL queries in expectFailedWith work.
    glfwMakeContextCurrent(nullptr);
    const StartUp attempt = startUp();
    glfwMakeContextCurrent(window());
    expectFailedWith(attempt, "No context available. Exiting.\n");
}

TEST_F(FrameworkTest, WithoutTheOpenGl30EntryPointsItFailsAndMakesNothing)
{
    // Clearing GLEW's OpenGL 3.0 flag makes start-up report GLEW as missing; the saved flag is
    // restored before the checks, so later tests see the real value.
    const GLboolean found = __GLEW_VERSION_3_0;
    __GLEW_VERSION_3_0 = GL_FALSE;
    const StartUp attempt = startUp();
    __GLEW_VERSION_3_0 = found;
    expectFailedWith(attempt, "GLEW not available. Exiting.\n");
}

TEST_F(FrameworkTest, DemoMeshBuffersHoldTheTurnedPointsAndThePatchIndices)
{
    ASSERT_TRUE(startUp().ready);
    // 6144 bytes of 12-byte vec3 are 512 points, 32 patches of 16. Each 4 x 4 patch gives 3 x 3
    // quads of two triangles, 54 indices, and 32 x 54 = 1728 indices of 4 bytes, the 6912 checked
    // below.
    EXPECT_EQ(demoIndexCount, 1728u);

    const std::vector<glm::vec3> points = bufferContents<glm::vec3>(demoVbo);
    ASSERT_EQ(points.size() * sizeof(glm::vec3), 6144u);
    glm::vec3 low = points[0], high = points[0];
    for (const glm::vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The stored bounds with x and z negated.
    EXPECT_FLOAT_EQ(low.x, -0.949096f);
    EXPECT_FLOAT_EQ(high.x, 0.851324f);
    EXPECT_FLOAT_EQ(low.y, -0.48306f);
    EXPECT_FLOAT_EQ(high.y, 0.399f);
    EXPECT_FLOAT_EQ(low.z, -0.560038f);
    EXPECT_FLOAT_EQ(high.z, 0.560038f);
    // The knob's and the base's first rows are each one point on the pot's axis.
    for (unsigned int patch : {12u, 20u}) {
        // A patch's first row is its first four points, points[16 * patch] to points[16 * patch +
        // 3].
        const glm::vec3 pole(0.0112664f, patch == 12u ? 0.399f : -0.48306f, 0.0f);
        for (unsigned int c = 0; c < 4; ++c)
            EXPECT_EQ(points[16 * patch + c], pole) << "patch " << patch << ", column " << c;
    }

    const std::vector<GLuint> indices = bufferContents<GLuint>(demoIbo);
    ASSERT_EQ(indices.size() * sizeof(GLuint), 6912u);
    // Points within a patch lie in a 4 x 4 grid, row by row, so the quad 0, 1, 4, 5 splits into
    // the triangles (0, 5, 4) and (0, 1, 5), and the next quad shifts each index by 1.
    EXPECT_EQ(std::vector<GLuint>(indices.begin(), indices.begin() + 12),
              (std::vector<GLuint>{0, 5, 4, 0, 1, 5, 1, 6, 5, 1, 2, 6}));
    // The last patch starts at 31 x 16 = 496, and 506 is its row 2, column 2, the corner of its
    // last quad.
    EXPECT_EQ(std::vector<GLuint>(indices.end() - 6, indices.end()),
              (std::vector<GLuint>{506, 511, 510, 506, 507, 511}));
    // Every triangle stays within one patch.
    for (std::size_t t = 0; t < indices.size(); t += 3)
        EXPECT_TRUE(indices[t] / 16 == indices[t + 1] / 16 && indices[t] / 16 == indices[t + 2] / 16);

    glBindVertexArray(demoVao);
    const auto attribute = [](GLenum name) {
        GLint value = -1;
        glGetVertexAttribiv(0, name, &value);
        return value;
    };
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_SIZE), 3);
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT);
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
    // A stride of 0 means tightly packed vec3 positions.
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_STRIDE), 0);
    EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(demoVbo));
    // The offset starts non-null, so the check sees GL write the null offset rather than passing
    // on the starting value.
    void* offset = &low;
    glGetVertexAttribPointerv(0, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
    EXPECT_EQ(offset, nullptr);
    EXPECT_EQ(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(demoIbo));
    glBindVertexArray(0);

    destroyFramework();
}

TEST_F(FrameworkTest, DemoMeshUnderTheDefaultProgramIsRed)
{
    ASSERT_TRUE(startUp().ready);

    const int size = 64;
    GLuint colorBuffer = 0, framebuffer = 0;
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size, size);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, size, size);
    // Depth testing and culling are off, so every triangle reaches the colour buffer whatever its
    // order or winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    drawDemoMesh();

    // The pot's body covers the middle; the top corners stay clear.
    EXPECT_EQ(readPixel(size / 2, size / 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(readPixel(0, size - 1), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(readPixel(size - 1, size - 1), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), 0);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colorBuffer);
    // Restores the test window's 800 x 800 viewport for later tests.
    glViewport(0, 0, 800, 800);
    destroyFramework();
}

TEST_F(FrameworkTest, VersionIsTheSameBeforeAndAfterStartUp)
{
    // The banner is fixed: start-up and tear-down must not change it.
    const std::string banner = "Tarvo Framework; Version Tarvo Vorn; Step 0";
    EXPECT_EQ(getFrameworkVersion(), banner);
    ASSERT_TRUE(startUp().ready);
    EXPECT_EQ(getFrameworkVersion(), banner);
    destroyFramework();
    EXPECT_EQ(getFrameworkVersion(), banner);
}

// The reset, with the context current, releases the default program as
// destroyFramework does; the demo mesh's names are forgotten, its GL objects
// stay the context's.
TEST_F(FrameworkTest, ResetReleasesTheDefaultProgramAndForgetsTheDemoMesh)
{
    const StartUp attempt = startUp();
    ASSERT_TRUE(attempt.ready);
    ASSERT_NE(defaultShader, nullptr);
    const GLuint program = defaultShader->getProgram();

    resetFrameworkProcessWideState();
    EXPECT_EQ(defaultShader, nullptr);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_EQ(demoVao + demoVbo + demoIbo + demoIndexCount, 0u);
    // The reset only forgets the mesh's names; the GL objects still exist.
    EXPECT_TRUE(glIsVertexArray(attempt.vao));
    EXPECT_TRUE(glIsBuffer(attempt.vbo));
    EXPECT_TRUE(glIsBuffer(attempt.ibo));

    // The names are put back from the attempt so that destroyFramework deletes the objects the
    // reset left behind.
    demoVao = attempt.vao;
    demoVbo = attempt.vbo;
    demoIbo = attempt.ibo;
    destroyFramework();
}

} // namespace
