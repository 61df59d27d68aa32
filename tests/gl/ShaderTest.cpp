/*
 * Checks the framework Shader. The default constructor must link the library's default texts
 * without printing, binding a program or filling its location cache. The file constructor reads
 * names under assets/shader/, and use, unuse, destruction and moves manage the current program and
 * the program object. The death tests run each failing build in a child process and expect one
 * message and exit status 1.
 */
#include "ShaderFromTexts.h"

#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"
#include "tests/support/TempDir.h"

#include "framework/Framework.h"
#include "framework/Shader.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::StartsWith;

namespace {

const char* const plainFragment =
    "#version 330 core\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n";
const char* const brokenFragment =
    "#version 330 core\nout vec4 color;\nvoid main() { color = undeclared; }\n";
// Compiles, but a program needs a main in each stage.
const char* const vertexWithoutMain = "#version 330 core\nvoid helper() {}\n";

// Both must hold: the name is a program object and its link succeeded.
bool isLinked(GLuint program)
{
    const GLint linked = linkStatus(program);
    return glIsProgram(program) && linked == GL_TRUE;
}

class ShaderTest : public GlTest {};

TEST_F(ShaderTest, DefaultConstructorLinksTheDefaultTextsQuietly)
{
    // Clearing the binding first lets the check below show that constructing leaves no program
    // current.
    glUseProgram(0);
    testing::internal::CaptureStdout();
    Shader shader;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    ASSERT_TRUE(isLinked(shader.getProgram()));
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(glGetAttribLocation(shader.getProgram(), "position"), 0);
    glm::vec3 color(0.0f);
    glGetUniformfv(shader.getProgram(), glGetUniformLocation(shader.getProgram(), "fragColor"), &color.x);
    // The test expects the default program's fragColor to hold red right after construction.
    EXPECT_EQ(color, glm::vec3(1, 0, 0));
    EXPECT_TRUE(shader.getUniformLocationCache().empty());
}

TEST_F(ShaderTest, FileConstructorReadsTheNamesAsGiven)
{
    const TempDir dir;
    dir.write("assets/shader/plain.vs.glsl", plainVertexText);
    // Names are used exactly as given: this fragment file has no extension and still loads, so
    // nothing is appended to them.
    dir.write("assets/shader/plain", plainFragment);
    // Makes dir the working directory for this scope, so the relative assets/shader/ paths resolve
    // inside it.
    const ScopedWorkingDirectory inDir(dir.path());

    Shader shader("plain.vs.glsl", "plain");
    EXPECT_TRUE(isLinked(shader.getProgram()));
    EXPECT_EQ(glGetAttribLocation(shader.getProgram(), "position"), 0);
}

TEST_F(ShaderTest, UseAndUnuseSwitchTheCurrentProgram)
{
    Shader first;
    Shader second;
    first.use();
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(first.getProgram()));
    // unuse on a different Shader still clears first's program, so it makes program 0 current
    // whatever is bound.
    second.unuse();
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
}

TEST_F(ShaderTest, DestructionLeavesProgramZeroCurrentAndDeletesTheProgram)
{
    Shader kept;
    auto destroyed = std::make_unique<Shader>();
    const GLuint name = destroyed->getProgram();
    kept.use();
    destroyed.reset();
    // kept was current, not destroyed, yet the test expects program 0 to be current afterwards.
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_FALSE(glIsProgram(name));
}

TEST_F(ShaderTest, MovedFromShaderReleasesNothing)
{
    Shader source;
    const GLuint name = source.getProgram();
    {
        Shader target(std::move(source));
        EXPECT_EQ(target.getProgram(), name);
        EXPECT_EQ(source.getProgram(), 0u);
        target.use();
        { Shader gone(std::move(source)); }
        EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(name));
    }
    // GL defers deleting a program that is still current, so this holds only if target's
    // destructor also made program 0 current.
    EXPECT_FALSE(glIsProgram(name));
}

// One way for a Shader to fail: its two stages given as texts or written to
// "assets/shader/stage.vert" and "assets/shader/stage.frag" (a missing text is
// a missing file), and what it must print before it exits with status 1.
struct FatalCase {
    const char* name;
    bool fromFiles;
    std::optional<std::string> vertex;
    std::optional<std::string> fragment;
    // Applied to everything the child writes to standard error.
    Matcher<const std::string&> output;
    // GL makes no shader objects at all.
    bool noShaderObjects = false;
};

void PrintTo(const FatalCase& c, std::ostream* out)
{
    *out << c.name;
}

// The death test's child prints on standard error, where the test reads it,
// and has no terminal to wait on.
void asFatalChild()
{
    dup2(2, 1);
    const int noInput = open("/dev/null", O_RDONLY);
    dup2(noInput, 0);
}

// Zero is what glCreateShader returns on failure.
GLuint GLAPIENTRY noShaderObject(GLenum)
{
    return 0;
}

void buildShader(const FatalCase& c)
{
    // This assignment happens in the death test's child process, so the parent's GLEW pointer is
    // unchanged.
    if (c.noShaderObjects)
        __glewCreateShader = noShaderObject;
    if (!c.fromFiles) {
        shaderFromTexts(*c.vertex, *c.fragment);
        return;
    }
    const TempDir dir;
    if (c.vertex)
        dir.write("assets/shader/stage.vert", *c.vertex);
    if (c.fragment)
        dir.write("assets/shader/stage.frag", *c.fragment);
    const ScopedWorkingDirectory inDir(dir.path());
    Shader shader("stage.vert", "stage.frag");
}

class ShaderDeathTest : public GlTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(ShaderDeathTest, PrintsItsMessageAndExitsWithStatusOne)
{
    const FatalCase& c = GetParam();
    // The comma operator runs both calls inside the child, and the matcher then checks its
    // standard error.
    EXPECT_EXIT((asFatalChild(), buildShader(c)), ::testing::ExitedWithCode(1), c.output);
}

// From a text, the message holds the whole fragment text and a line feed, followed by the
// compiler's log.
const std::string brokenFragmentMessage = std::string("Failed to compile shader: ") + brokenFragment + "\n";

// From a file, the compile message names it as passed, stage.frag, without the assets/shader/
// prefix that the not-found messages carry.
INSTANTIATE_TEST_SUITE_P(
    Failures, ShaderDeathTest,
    ::testing::Values(
        // Nothing after the first message: the fragment file is never opened.
        FatalCase{"MissingVertexFile", true, std::nullopt, std::nullopt,
                  Eq("Couldn't open shader file: assets/shader/stage.vert\n")},
        FatalCase{"MissingFragmentFile", true, plainVertexText, std::nullopt,
                  Eq("Couldn't open shader file: assets/shader/stage.frag\n")},
        FatalCase{"CompileErrorInFile", true, plainVertexText, brokenFragment,
                  AllOf(StartsWith("Failed to compile shader: stage.frag\n0:"), EndsWith("\n"))},
        // Built from texts, the message shows the whole text.
        FatalCase{"CompileErrorInText", false, plainVertexText, brokenFragment,
                  AllOf(StartsWith(brokenFragmentMessage + "0:"), EndsWith("\n"))},
        FatalCase{"NoShaderObject", false, plainVertexText, plainFragment, Eq("Failed to create 35633\n"), true},
        FatalCase{"LinkError", false, vertexWithoutMain, plainFragment,
                  AllOf(StartsWith("Failed to link shader program:\n"), HasSubstr("main"), EndsWith("\n"))}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.name); });

} // namespace
