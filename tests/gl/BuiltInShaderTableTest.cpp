/*
 * Checks the built-in shader table: it holds exactly the eleven listed names, each with a
 * non-empty vertex and fragment text; lookups match only the exact key; and each pair compiles and
 * links in a GL context without printing anything. The list of names feeds both the count test and
 * the parameterised compile test, so a program added to the table must also be added here.
 */
#include "ShaderFromTexts.h"

#include "tests/support/GlTest.h"

#include "framework/BuiltInShaderTable.h"

#include <string>

namespace {

// These strings also become the compile test's names, so each entry must be made only of
// characters a test name may hold.
const char* const builtInNames[] = {
    "color",      "cookTorrance",    "environmentMap", "pbr",     "phongGouraud", "phongGouraudBonus",
    "phongPhong", "phongPhongBonus", "specularMap",    "texture", "textureBonus",
};

TEST(BuiltInShaderTable, HoldsExactlyTheElevenProgramsWithTwoTexts)
{
    const auto& shaders = builtInShaderTable.shaders;
    EXPECT_EQ(shaders.size(), 11u);
    for (const char* name : builtInNames) {
        ASSERT_EQ(shaders.count(name), 1u) << name;
        EXPECT_FALSE(shaders.at(name).first.empty()) << name;
        EXPECT_FALSE(shaders.at(name).second.empty()) << name;
    }
}

// Case, suffix, trailing space and prefix variants all miss, because the table is looked up by the
// exact key.
TEST(BuiltInShaderTable, NamesMatchExactly)
{
    for (const char* name : {"Color", "PBR", "texture.glsl", "pbr ", "phong"})
        EXPECT_EQ(builtInShaderTable.shaders.count(name), 0u) << name;
}

class BuiltInProgramTest : public GlTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuiltInProgramTest, CompilesAndLinks)
{
    const auto& [vertexText, fragmentText] = builtInShaderTable.shaders.at(GetParam());
    // Anything printed while the program is built, such as a log, makes the captured text
    // non-empty and fails the test.
    testing::internal::CaptureStdout();
    const auto shader = shaderFromTexts(vertexText, fragmentText);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    GLint linked = GL_FALSE;
    // The link status is asked of GL directly rather than taken from the helper.
    glGetProgramiv(shader->getProgram(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
}

INSTANTIATE_TEST_SUITE_P(Table, BuiltInProgramTest, ::testing::ValuesIn(builtInNames),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
