#include "GlFixtures.h"

#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"

#include "app/Bloom.h"
#include "app/RenderState.h"
#include "render/ResourceCache.h"
#include "render/ShaderNew.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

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

    explicit BloomSetUp(int width = 800, int height = 800)
    {
        createScreenQuad(&rectVAO, &rectVBO);
        createFramebuffer(width, height, &fbo, &colorAttachmentID, &depthAttachmentID);
        createFramebuffer(width, height, &fbo2, &colorAttachmentID2, &depthAttachmentID2);
    }

    ~BloomSetUp()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const GLuint framebuffers[] = {fbo, fbo2};
        glDeleteFramebuffers(2, framebuffers);
        const GLuint textures[] = {colorAttachmentID, depthAttachmentID, colorAttachmentID2, depthAttachmentID2};
        glDeleteTextures(4, textures);
        glDeleteVertexArrays(1, &rectVAO);
        glDeleteBuffers(1, &rectVBO);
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

// The shipped bright pass and composition as the game runs them, in a test
// window of the game's size: framebuffers of that size, the programs from the
// resource cache, the scene pass's state around them. The scene is black with
// a grey of luminance 0.9 where it is lit (a sunlit white picket, the
// power-up). The emission intensity is 0.15 rather than the shipped 1.2, which
// would saturate that grey and hide the glow.
struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& s, std::ostream* os)
{
    *os << s.width << " x " << s.height;
}

struct Rect {
    int x, y, width, height;
};

class ShippedBloom : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        final = cache.getShader("assets/shader/final");
        final->use();
        final->setUniform(0, 0.15f);
    }

    void TearDown() override
    {
        setWindowSize(800, 800);
        GlTest::TearDown();
    }

    // The test window takes the size of the game's; its framebuffer follows at
    // the next swap.
    void setWindowSize(int w, int h)
    {
        width = w;
        height = h;
        glfwSetWindowSize(window(), w, h);
        glfwSwapBuffers(window());
        glViewport(0, 0, w, h);
    }

    // What the two passes add to each pixel of the scene, rows from the bottom.
    std::vector<glm::ivec3> glow(const Rect& lit)
    {
        const BloomSetUp s(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(lit.x, lit.y, lit.width, lit.height);
        glClearColor(0.9f, 0.9f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);

        runBloomPasses(*cache.getShader("assets/shader/brightness"), *final,
                       {s.rectVAO, s.colorAttachmentID, s.fbo2, s.colorAttachmentID2});
        glDisable(GL_BLEND);

        const std::vector<glm::u8vec4> scene = image(s.fbo);
        const std::vector<glm::u8vec4> shown = image(0);
        std::vector<glm::ivec3> added(shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            added[i] = glm::ivec3(shown[i]) - glm::ivec3(scene[i]);
        return added;
    }

    std::vector<glm::u8vec4> image(GLuint framebuffer) const
    {
        std::vector<glm::u8vec4> pixels(static_cast<std::size_t>(width) * height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    glm::ivec3 at(const std::vector<glm::ivec3>& g, int x, int y) const
    {
        return g[static_cast<std::size_t>(y) * width + x];
    }

    // The glow is the same as the middle's within 10 % (or 1/255 where it is
    // faint), in every channel.
    static bool near(glm::ivec3 glow, glm::ivec3 middle)
    {
        return glm::all(glm::lessThanEqual(glm::abs(glow - middle) * 10, glm::max(middle, glm::ivec3(10))));
    }

    std::shared_ptr<ShaderNew> final;
    int width = 800;
    int height = 800;

private:
    ResourceCache cache;
};

const WindowSize windowSizes[] = {{800, 800}, {1280, 720}, {1366, 768}};

class UniformSceneGlow : public ShippedBloom, public testing::WithParamInterface<WindowSize> {};

TEST_P(UniformSceneGlow, IsTheMiddlesUpToEveryEdge)
{
    setWindowSize(GetParam().width, GetParam().height);
    const std::vector<glm::ivec3> g = glow({0, 0, width, height});
    const glm::ivec3 middle = at(g, width / 2, height / 2);
    ASSERT_GT(middle.g, 10);

    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += near(at(g, x, y), middle) ? 0 : 1;
    EXPECT_EQ(differing, 0) << "green glow /255 at the middle of the top edge " << at(g, width / 2, height - 1).g
                            << ", right " << at(g, width - 1, height / 2).g << ", bottom " << at(g, width / 2, 0).g
                            << ", left " << at(g, 0, height / 2).g << ", middle " << middle.g;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, UniformSceneGlow, testing::ValuesIn(windowSizes));

// A lit square of 16 x 16 pixels near an edge or in a corner of the window
// glows, inside the window, as it does in the middle. Where the composition's
// taps reach past the window's edge they read the bright image's edge texel,
// which stands for the 4 pixels along the edge and takes samples up to 3
// pixels further in (and, clamped, the edge pixels again): a square that
// touches the edge is in it and glows on past the edge as the image's clamped
// continuation, which the middle has no counterpart of. 8 pixels from the edge,
// and on the bright pass's 4-pixel grid as in the middle, the square leaves the
// edge texels dark, so the glow inside the window must be the middle's.
enum class Along { Low, Middle, High };

struct SquarePlace {
    const char* name;
    Along across, up;
};

const SquarePlace squarePlaces[] = {
    {"left", Along::Low, Along::Middle},      {"right", Along::High, Along::Middle},
    {"bottom", Along::Middle, Along::Low},    {"top", Along::Middle, Along::High},
    {"bottom left", Along::Low, Along::Low},  {"bottom right", Along::High, Along::Low},
    {"top left", Along::Low, Along::High},    {"top right", Along::High, Along::High},
};

constexpr int squareSide = 16;
constexpr int edgeGap = 8;
// The taps reach 20 pixels past where they stand, the bright texels 7 more.
constexpr int glowReach = 28;

// The square's first pixel along an axis of `pixels`, on the 4-pixel grid.
int squareStart(Along along, int pixels)
{
    if (along == Along::Low)
        return edgeGap;
    if (along == Along::Middle)
        return (pixels - squareSide) / 8 * 4;
    return (pixels - edgeGap - squareSide) / 4 * 4;
}

class SquareGlow : public ShippedBloom, public testing::WithParamInterface<WindowSize> {};

TEST_P(SquareGlow, NearAnEdgeOrInACornerIsTheMiddles)
{
    setWindowSize(GetParam().width, GetParam().height);
    const int middleX = squareStart(Along::Middle, width);
    const int middleY = squareStart(Along::Middle, height);
    const std::vector<glm::ivec3> inMiddle = glow({middleX, middleY, squareSide, squareSide});
    ASSERT_GT(at(inMiddle, middleX - 8, middleY + squareSide / 2).g, 0);

    for (const SquarePlace& place : squarePlaces) {
        SCOPED_TRACE(place.name);
        const int x0 = squareStart(place.across, width);
        const int y0 = squareStart(place.up, height);
        const std::vector<glm::ivec3> g = glow({x0, y0, squareSide, squareSide});
        int differing = 0;
        for (int dy = -glowReach; dy < squareSide + glowReach; ++dy)
            for (int dx = -glowReach; dx < squareSide + glowReach; ++dx) {
                const int x = x0 + dx;
                const int y = y0 + dy;
                if (x >= 0 && y >= 0 && x < width && y < height)
                    differing += near(at(g, x, y), at(inMiddle, middleX + dx, middleY + dy)) ? 0 : 1;
            }
        EXPECT_EQ(differing, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, SquareGlow, testing::ValuesIn(windowSizes));

} // namespace
