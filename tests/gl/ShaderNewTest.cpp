/*
 * Checks ShaderNew against a real GL context and against what it prints on standard output.
 * readFile must end every line with a line feed, keep an empty file empty, and print a not-found
 * line for a missing path. The two-path constructor is expected to print each failed stage in
 * order, then the link failure, and still hand back a nonzero program name. The setters write by
 * location into whichever program is current, and location -1 changes nothing.
 */
#include "render/ShaderNew.h"

#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"
#include "tests/support/TempDir.h"

#include "physics/px/PxMat44.h"

#include <glm/gtc/type_ptr.hpp>

namespace {

const std::string fixtures = "tests/fixtures/shaders/";
// The broken cases write this to the vertex file, the fragment file or both; its body is not GLSL,
// so it fails to compile as either stage.
const char* const brokenStage = "#version 430 core\nvoid main() { this is not glsl; }\n";

// contents is written to a file, and text is what readFile must return for it; name becomes the
// suffix of the test's name.
struct ReadCase {
    const char* name;
    std::string contents;
    std::string text;
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShaderNewReadFile : public testing::TestWithParam<ReadCase> {};

// The empty capture also requires that reading an existing file prints nothing, so the not-found
// line appears only for missing paths.
TEST_P(ShaderNewReadFile, EndsEveryLineWithALineFeed)
{
    TempDir dir;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ShaderNew::readFile(dir.write("stage.glsl", GetParam().contents)), GetParam().text);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A last line without a line feed gains one (a\nb\nc gives a\nb\nc\n), an empty file gives an
// empty text with no line feed added, and leading empty lines survive (\n\nx gives \n\nx\n).
INSTANTIATE_TEST_SUITE_P(Files, ShaderNewReadFile,
                         testing::Values(ReadCase{"ThreeLines", "a\nb\nc\n", "a\nb\nc\n"},
                                         ReadCase{"LastLineWithoutLineEnd", "a\nb\nc", "a\nb\nc\n"},
                                         ReadCase{"EmptyFile", "", ""},
                                         ReadCase{"EmptyLinesKept", "\n\nx", "\n\nx\n"}),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(ShaderNewReadFile, MissingFilePrintsAndGivesEmptyText)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(ShaderNew::readFile("no/such/stage.glsl"), "");
    // The whole output must be this one line, with the path exactly as passed and a final line
    // feed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "shader at location: no/such/stage.glsl not found\n");
}

class ShaderNewTest : public GlTest {
protected:
    // Builds a program from the two files, returning what it printed.
    static std::string build(const std::string& vertexPath, const std::string& fragmentPath, GLuint& program)
    {
        // Capture starts before construction so every compile and link message lands in the
        // returned text. The program name is copied out of a temporary, and the tests still expect
        // it to name a program after that temporary is gone.
        testing::internal::CaptureStdout();
        program = ShaderNew(vertexPath, fragmentPath).program;
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(ShaderNewTest, DefaultObjectHasNoProgram)
{
    EXPECT_EQ(ShaderNew().program, 0u);
}

TEST_F(ShaderNewTest, GoodPairLinksSilently)
{
    GLuint program = 0;
    EXPECT_EQ(build(fixtures + "scene.vert.glsl", fixtures + "scene.frag.glsl", program), "");
    EXPECT_TRUE(glIsProgram(program));
    EXPECT_EQ(linkStatus(program), GL_TRUE);
}

TEST_F(ShaderNewTest, MissingVertexFileIsPrintedThenTheLinkFailure)
{
    allowGlErrors();  // the compiler's complaints come as debug messages of type Error
    GLuint program = 0;
    const std::string out = build("no/such/cel.vert.glsl", fixtures + "scene.frag.glsl", program);
    // rfind with position 0 only matches at the start, so the not-found line must come first,
    // before any GL message.
    EXPECT_EQ(out.rfind("shader at location: no/such/cel.vert.glsl not found\n", 0), 0u) << out;
    const size_t link = out.find("ERROR: SHADER LINKING FAILED: ");
    EXPECT_NE(link, std::string::npos) << out;
    // The fragment file is fine, so the link is the only GL failure reported.
    EXPECT_EQ(out.find("ERROR: FRAGMENT SHADER COMPILATION FAILED: "), std::string::npos) << out;
    EXPECT_NE(program, 0u);
    EXPECT_EQ(linkStatus(program), GL_FALSE);
}

TEST_F(ShaderNewTest, EmptyStageFileFailsToLink)
{
    allowGlErrors();
    TempDir dir;
    GLuint program = 0;
    // An existing empty file reads as an empty text without the not-found line, yet that empty
    // vertex stage still makes the link fail.
    const std::string out = build(dir.write("empty.vert.glsl", ""), fixtures + "scene.frag.glsl", program);
    EXPECT_NE(out.find("ERROR: SHADER LINKING FAILED: "), std::string::npos) << out;
    EXPECT_EQ(out.find("not found"), std::string::npos) << out;
}

struct BrokenCase {
    const char* name;
    bool vertexBroken;
    bool fragmentBroken;
};

void PrintTo(const BrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShaderNewBroken : public ShaderNewTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(ShaderNewBroken, PrintsEachFailureInOrderAndGoesOn)
{
    allowGlErrors();
    const BrokenCase& c = GetParam();
    TempDir dir;
    const std::string vertex = c.vertexBroken ? dir.write("bad.vert.glsl", brokenStage) : fixtures + "scene.vert.glsl";
    const std::string fragment = c.fragmentBroken ? dir.write("bad.frag.glsl", brokenStage) : fixtures + "scene.frag.glsl";
    GLuint program = 0;
    const std::string out = build(vertex, fragment, program);

    const size_t vertexMessage = out.find("ERROR: VERTEX SHADER COMPILATION FAILED: ");
    const size_t fragmentMessage = out.find("ERROR: FRAGMENT SHADER COMPILATION FAILED: ");
    const size_t linkMessage = out.find("ERROR: SHADER LINKING FAILED: ");
    EXPECT_EQ(vertexMessage != std::string::npos, c.vertexBroken) << out;
    EXPECT_EQ(fragmentMessage != std::string::npos, c.fragmentBroken) << out;
    ASSERT_NE(linkMessage, std::string::npos) << out;
    if (c.vertexBroken) {
        EXPECT_LT(vertexMessage, linkMessage);
    }
    if (c.fragmentBroken) {
        EXPECT_LT(fragmentMessage, linkMessage);
    }
    // With both stages broken, the vertex message must come before the fragment message, so the
    // order is vertex, fragment, link.
    if (c.vertexBroken && c.fragmentBroken) {
        EXPECT_LT(vertexMessage, fragmentMessage);
    }
    EXPECT_NE(program, 0u);
}

INSTANTIATE_TEST_SUITE_P(Stages, ShaderNewBroken,
                         testing::Values(BrokenCase{"Vertex", true, false}, BrokenCase{"Fragment", false, true},
                                         BrokenCase{"Both", true, true}),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// Builds the same fixture pair twice, so both programs share one uniform layout and a location
// means the same uniform in each.
class ShaderNewSetters : public ShaderNewTest {
protected:
    void SetUp() override
    {
        ShaderNewTest::SetUp();
        testing::internal::CaptureStdout();
        shader = ShaderNew(fixtures + "setters.vert.glsl", fixtures + "setters.frag.glsl");
        other = ShaderNew(fixtures + "setters.vert.glsl", fixtures + "setters.frag.glsl");
        // Any printed message fails SetUp, and googletest then skips the test body.
        ASSERT_EQ(testing::internal::GetCapturedStdout(), "");
    }

    template <int N>
    glm::vec<N, float> floats(GLuint program, GLint location)
    {
        glm::vec<N, float> value(0.0f);
        glGetUniformfv(program, location, &value[0]);
        return value;
    }

    ShaderNew shader;
    ShaderNew other;
};

TEST_F(ShaderNewSetters, EveryOverloadWritesItsLocation)
{
    const glm::mat3 m3(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const glm::mat4 m4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    shader.use();
    shader.setUniform(0, m3);
    shader.setUniform(1, m4);
    shader.setUniform(2, glm::vec2(1, 2));
    shader.setUniform(3, glm::vec3(1, 2, 3));
    shader.setUniform(4, glm::vec4(1, 2, 3, 4));
    shader.setUniform(5, -7);
    // This value is above the largest signed 32-bit value, so it survives only through the
    // unsigned overload and glGetUniformuiv.
    shader.setUniform(6, 4000000000u);
    shader.setUniform(7, 0.25f);

    glm::mat3 readM3(0.0f);
    glm::mat4 readM4(0.0f);
    glGetUniformfv(shader.program, 0, glm::value_ptr(readM3));
    glGetUniformfv(shader.program, 1, glm::value_ptr(readM4));
    EXPECT_EQ(readM3, m3);
    EXPECT_EQ(readM4, m4);
    EXPECT_EQ(floats<2>(shader.program, 2), glm::vec2(1, 2));
    EXPECT_EQ(floats<3>(shader.program, 3), glm::vec3(1, 2, 3));
    EXPECT_EQ(floats<4>(shader.program, 4), glm::vec4(1, 2, 3, 4));
    GLint i = 0;
    GLuint u = 0;
    glGetUniformiv(shader.program, 5, &i);
    glGetUniformuiv(shader.program, 6, &u);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(floats<1>(shader.program, 7).x, 0.25f);
}

TEST_F(ShaderNewSetters, PhysicsMatrixIsWrittenColumnByColumn)
{
    const physx::PxMat44 m(physx::PxVec4(1, 2, 3, 4), physx::PxVec4(5, 6, 7, 8), physx::PxVec4(9, 10, 11, 12),
                           physx::PxVec4(13, 14, 15, 16));
    shader.use();
    shader.setUniform(1, m);
    glm::mat4 read(0.0f);
    glGetUniformfv(shader.program, 1, &read[0][0]);
    // PxMat44 is built from four column vectors, and the expected glm matrix lists the same
    // sixteen numbers in column order, so the setter must pass the columns without transposing.
    EXPECT_EQ(read, glm::mat4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
}

TEST_F(ShaderNewSetters, WritesTheCurrentProgramNotItsOwn)
{
    other.use();
    // other is current, so the write lands in other's program even though it is made through
    // shader.
    shader.setUniform(3, glm::vec3(4, 5, 6));
    EXPECT_EQ(floats<3>(other.program, 3), glm::vec3(4, 5, 6));
    // Uniforms start at zero after linking, so shader's own copy shows the write never reached it.
    EXPECT_EQ(floats<3>(shader.program, 3), glm::vec3(0));
}

TEST_F(ShaderNewSetters, LocationMinusOneChangesNothing)
{
    shader.use();
    testing::internal::CaptureStdout();
    // -1 is the location GL reports for an unknown uniform, and GL ignores writes to it without
    // error; the setter must neither print nor change the value.
    shader.setUniform(-1, glm::vec3(4, 5, 6));
    shader.setUniform(-1, 3.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(floats<3>(shader.program, 3), glm::vec3(0));
    EXPECT_TRUE(glErrors().empty());
}

} // namespace
