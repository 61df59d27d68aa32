#include "GlFixtures.h"

#include "tests/support/GlTest.h"

#include "app/Bloom.h"
#include "app/RenderState.h"
#include "render/ShaderNew.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

GLint attachment(GLenum point)
{
    GLint name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return name;
}

// The names of the start-up's quad and two framebuffers, at the test window's size.
struct BloomSetUp {
    GLuint rectVAO = 0, rectVBO = 0;
    GLuint fbo = 0, colorAttachmentID = 0, depthAttachmentID = 0;
    GLuint fbo2 = 0, colorAttachmentID2 = 0, depthAttachmentID2 = 0;

    BloomSetUp()
    {
        createScreenQuad(&rectVAO, &rectVBO);
        createFramebuffer(800, 800, &fbo, &colorAttachmentID, &depthAttachmentID);
        createFramebuffer(800, 800, &fbo2, &colorAttachmentID2, &depthAttachmentID2);
    }
};

using Bloom = GlTest;

class BloomFramebufferSize : public GlTest, public testing::WithParamInterface<std::array<int, 2>> {};

TEST_P(BloomFramebufferSize, IsCompleteWithColourAndDepthStencilTextures)
{
    const int width = GetParam()[0];
    const int height = GetParam()[1];
    GLuint fbo = 0, colour = 0, depth = 0;
    createFramebuffer(width, height, &fbo, &colour, &depth);

    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(fbo));
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(depth));
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(attachment(GL_COLOR_ATTACHMENT0), static_cast<GLint>(colour));
    EXPECT_EQ(attachment(GL_DEPTH_ATTACHMENT), static_cast<GLint>(depth));
    EXPECT_EQ(attachment(GL_STENCIL_ATTACHMENT), static_cast<GLint>(depth));

    EXPECT_EQ(textureLevelParameter(colour, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
    EXPECT_EQ(textureLevelParameter(depth, GL_TEXTURE_INTERNAL_FORMAT), GL_DEPTH24_STENCIL8);
    for (const GLuint texture : {colour, depth}) {
        EXPECT_EQ(textureLevelParameter(texture, GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(textureLevelParameter(texture, GL_TEXTURE_HEIGHT), height);
    }
    EXPECT_EQ(textureParameter(colour, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(colour, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(colour, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(colour, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    const GLuint textures[] = {colour, depth};
    glDeleteTextures(2, textures);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, BloomFramebufferSize,
                         testing::Values(std::array<int, 2>{800, 800}, std::array<int, 2>{1280, 720}));

struct StatusCase {
    GLenum status;
    const char* text;
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << "status " << c.status;
}

class FramebufferStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(FramebufferStatus, IncompleteStatusThrowsItsNumber)
{
    try {
        checkFramebufferStatus(GetParam().status);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, FramebufferStatus,
                         testing::Values(StatusCase{GL_FRAMEBUFFER_UNSUPPORTED, "Framebuffer error: 36061"},
                                         StatusCase{GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT, "Framebuffer error: 36054"},
                                         StatusCase{0, "Framebuffer error: 0"}));

TEST(FramebufferStatusComplete, DoesNotThrow)
{
    EXPECT_NO_THROW(checkFramebufferStatus(GL_FRAMEBUFFER_COMPLETE));
}

TEST_F(Bloom, FramebufferWithoutPixelsThrowsItsStatus)
{
    GLuint fbo = 0, colour = 0, depth = 0;
    try {
        createFramebuffer(0, 0, &fbo, &colour, &depth);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Framebuffer error: " + std::to_string(glCheckFramebufferStatus(GL_FRAMEBUFFER)));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
}

TEST_F(Bloom, SetUpLeavesTheQuadAndFramebufferBBound)
{
    const BloomSetUp s;
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(s.rectVAO));
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(s.fbo2));

    std::array<float, 24> stored{};
    glBindBuffer(GL_ARRAY_BUFFER, s.rectVBO);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(stored), stored.data());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), screenQuadVertices));
    GLint usage = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    EXPECT_EQ(usage, GL_STATIC_DRAW);

    for (const GLuint index : {0u, 1u}) {
        GLint enabled = 0, size = 0, stride = 0;
        void* offset = nullptr;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        EXPECT_EQ(enabled, GL_TRUE) << index;
        EXPECT_EQ(size, 2) << index;
        EXPECT_EQ(stride, 16) << index;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(offset), index * 8u) << index;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// One white pixel in a grey scene: the bright pass keeps only it, and the final
// composition spreads it over its neighbours.
TEST_F(Bloom, BrightPixelSpreadsThroughBothPasses)
{
    const auto brightness = fixtureProgram("screenQuad", "brightness");
    const auto final = fixtureProgram("screenQuad", "final");
    final->use();
    final->setUniform(0, 0.4f);

    const BloomSetUp s;
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(400, 400, 1, 1);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // The state the scene pass leaves: depth testing and culling on, unit 0 active.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    runBloomPasses(*brightness, *final, {s.rectVAO, s.colorAttachmentID, s.fbo2, s.colorAttachmentID2});

    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(final->program));
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    const glm::u8vec4 grey(51, 51, 51, 255);
    const glm::u8vec4 glowing(153, 153, 153, 255);  // grey + 0.4 x white
    EXPECT_EQ(readPixel(402, 401), glowing);
    EXPECT_EQ(readPixel(397, 403), glowing);
    EXPECT_EQ(readPixel(405, 400), grey);
    EXPECT_EQ(readPixel(100, 700), grey);

    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo2);
    EXPECT_EQ(readPixel(400, 400), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(readPixel(401, 400), glm::u8vec4(0, 0, 0, 255));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GLint polygonMode()
{
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    return modes[0];
}

// F1's lines hold for the scene pass only: over a window that still holds red,
// the passes cover it whole with the (sky) scene either way.
class BloomUnderWireframe : public GlTest, public testing::WithParamInterface<bool> {};

TEST_P(BloomUnderWireframe, ScenePassFollowsTheSwitchAndThePassesDrawFilled)
{
    const bool wireframe = GetParam();
    const auto brightness = fixtureProgram("screenQuad", "brightness");
    const auto final = fixtureProgram("screenQuad", "final");
    final->use();
    final->setUniform(0, 0.4f);
    const BloomSetUp s;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    bindSceneFramebuffer(s.fbo, wireframe);
    EXPECT_EQ(polygonMode(), wireframe ? GL_LINE : GL_FILL);
    glActiveTexture(GL_TEXTURE0);
    runBloomPasses(*brightness, *final, {s.rectVAO, s.colorAttachmentID, s.fbo2, s.colorAttachmentID2});
    EXPECT_EQ(polygonMode(), GL_FILL);

    const glm::u8vec4 sky(18, 33, 43, 255);
    for (const auto& [x, y] : {std::array<int, 2>{1, 1}, {400, 400}, {700, 100}, {100, 700}, {798, 798}})
        EXPECT_EQ(readPixel(x, y), sky) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Switch, BloomUnderWireframe, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Lines" : "Fill");
                         });

} // namespace
