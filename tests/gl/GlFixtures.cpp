/*
 * Helpers for the GL tests. They build programs from the fixture shaders and fail on any shader
 * output, write a small white DXT1 texture into a temporary folder, and read the red channel of a
 * texture back one byte per texel.
 */
#include "GlFixtures.h"

#include "render/ShaderNew.h"
#include "tests/support/DdsFile.h"
#include "tests/support/GlState.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

std::shared_ptr<ShaderNew> fixtureProgram(const std::string& vertex, const std::string& fragment)
{
    const std::string folder = "tests/fixtures/shaders/";
    // Captures stdout around the build, since shader compile and link messages are printed there.
    testing::internal::CaptureStdout();
    auto program = std::make_shared<ShaderNew>(folder + vertex + ".vert.glsl", folder + fragment + ".frag.glsl");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << vertex << " + " << fragment;
    return program;
}

std::string writeWhiteDds(const TempDir& dir, const std::string& name)
{
    std::string file = ddsFile("DXT1", 4, 4);
    // Both end colours white, every texel taking the first.
    file.replace(128, 8, std::string("\xff\xff\xff\xff\0\0\0\0", 8));
    return dir.write(name, file);
}

std::vector<unsigned char> textureRedBytes(GLuint texture)
{
    const GLint width = textureLevelParameter(texture, GL_TEXTURE_WIDTH);
    const GLint height = textureLevelParameter(texture, GL_TEXTURE_HEIGHT);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Pack alignment 1 stops rows whose width is not a multiple of 4 from being padded in the
    // read-back.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A zero-size texture is not read back and gives an empty vector.
    if (!bytes.empty())
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}
