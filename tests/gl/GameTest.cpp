/*
 * Runs a whole game, started once per suite in the test window with default settings except the
 * detail distances of 10 and 40. Cases check the start-up output and the garden, the GL state
 * start-up leaves, frames run until the round ends, and the F1/F2 wireframe and culling toggles.
 * SetUp reapplies GL polygon mode and culling from the input flags, so each case starts in
 * matching state. TearDownTestSuite releases the game in two steps before deleting it.
 */
#include "tests/support/GlTest.h"
#include "tests/support/OctreeLeaves.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/StartedGame.h"

#include "app/FrameBody.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/RenderState.h"
#include "app/SceneObjects.h"
#include "app/Settings.h"

#include "app/camera/Camera.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "render/ParticleRenderer.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // Counts matches that do not overlap: the search resumes after each whole match, so "aa"
    // occurs twice in "aaaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The lines of `text` that are a number alone.
std::vector<std::string> numberLines(const std::string& text)
{
    std::vector<std::string> numbers;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Keeps only non-empty lines made entirely of digits, such as the "0" to "7" that start-up
        // prints.
        if (!line.empty() && std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c); }))
            numbers.push_back(line);
    }
    return numbers;
}

// The game started once per process with the repository's assets in the test
// window, as the entry point starts it; every case begins with the input as
// the game starts, and GL's polygon mode and culling to match.
class GameInWindow : public GlTest {
protected:
    static void SetUpTestSuite()
    {
        resetProcessWideState();
        Settings settings;
        // Values that differ from the defaults, so the octree test can tell that the settings
        // reached it.
        settings.lodDistanceMin = 10.0f;
        settings.lodDistanceMax = 40.0f;
        game = new Game;
        startUpOutput = new std::string(startQuietly(*game, settings, window()));
        startUpErrors = new std::vector<GlMessage>(glErrors());
    }

    void SetUp() override
    {
        GlTest::SetUp();
        resetInputState();
        // resetInputState restores the flags, and these calls bring GL into line with them.
        setWireframe(wireframe);
        setFaceCulling(backFaceCulling);
    }

    static void TearDownTestSuite()
    {
        // The resources tied to the context are released first, then those released after the
        // window, then the game object itself.
        game->releaseWithContext();
        game->releaseAfterWindow();
        delete game;
    }

    // Frames of `seconds` each on the GLFW clock.
    static void play(int frames, double seconds)
    {
        for (int i = 0; i < frames; ++i) {
            // Each frame sees exactly `seconds` of elapsed time, so 30 frames of 0.02 s advance
            // the game by 0.6 s.
            glfwSetTime(game->frameBody().currentTime + seconds);
            game->frame();
        }
    }

    static Game* game;
    static std::string* startUpOutput;
    static std::vector<GlMessage>* startUpErrors;
};

Game* GameInWindow::game = nullptr;
std::string* GameInWindow::startUpOutput = nullptr;
std::vector<GlMessage>* GameInWindow::startUpErrors = nullptr;

TEST_F(GameInWindow, StartUpBuildsTheGardenInOrder)
{
    EXPECT_TRUE(startUpErrors->empty()) << startUpErrors->front().text;
    EXPECT_EQ(numberLines(*startUpOutput), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(occurrences(*startUpOutput, "Init:"), 174u);
    // The first four entries appear together exactly once, which pins the start of the creation
    // order.
    EXPECT_EQ(occurrences(*startUpOutput, "Init:ground, Init:stump, Init:powerUp, Init:tree, "), 1u);

    ASSERT_EQ(staticEntities.size(), 174u);
    EXPECT_EQ(staticEntities[0]->type, StaticEntityType::Ground);
    EXPECT_EQ(staticEntities[1]->type, StaticEntityType::Stump);
    EXPECT_EQ(staticEntities[2]->type, StaticEntityType::PowerUp);
    EXPECT_EQ(staticEntities[2]->getPosition(), glm::vec3(0.0f, 0.0f, -65.0f));
    EXPECT_EQ(bee->getPosition(), glm::vec3(15.0f, 10.0f, 0.0f));
    EXPECT_EQ(leafNodes(octree).size(), 60u);
    EXPECT_EQ(octree.lodNear, 10.0f);
    EXPECT_EQ(octree.lodFar, 40.0f);
    EXPECT_EQ(particleRenderer.maxCount, 600);
}

TEST_F(GameInWindow, StartUpLeavesAnOffScreenFramebufferAndTheQuadBound)
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_NE(framebuffer, 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    GLint colour = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &colour);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(colour));
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // The off-screen colour texture is 800 x 800, whatever the window size.
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 800);

    // The quad's vertex array: (x, y) and (u, v) in 16-byte vertices.
    GLint size = 0;
    GLint stride = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    EXPECT_EQ(size, 2);
    // Attribute 0 holds two components per vertex in a 16-byte stride, which is four floats per
    // vertex.
    EXPECT_EQ(stride, 16);
}

TEST_F(GameInWindow, FramesDrawIntoTheWindowUntilTheGameIsOver)
{
    play(30, 0.02);
    EXPECT_FALSE(game->frameBody().gameOver);
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // After a frame the default framebuffer is bound again.
    EXPECT_EQ(framebuffer, 0);
    EXPECT_GT(particleRenderer.activeCount, 0);
    // The camera has gone onto its orbit behind the bee.
    EXPECT_EQ(gameCamera.target, bee->getPosition());

    // Pushes elapsed time to 45 s so that the next three frames end the round; after that,
    // particle updates stop.
    game->frameBody().elapsedTime = 45.0f;
    const int particles = particleRenderer.activeCount;
    play(3, 0.02);
    EXPECT_TRUE(game->frameBody().gameOver);
    EXPECT_EQ(particleRenderer.activeCount, particles);
}

TEST_F(GameInWindow, WireframeAndCullingTogglesDrawWithoutErrors)
{
    // Each key toggles its flag, so pressing both twice returns to filled polygons with culling
    // on.
    keyCallback(window(), GLFW_KEY_F1, 0, GLFW_PRESS, 0);
    keyCallback(window(), GLFW_KEY_F2, 0, GLFW_PRESS, 0);
    play(3, 0.02);
    keyCallback(window(), GLFW_KEY_F1, 0, GLFW_PRESS, 0);
    keyCallback(window(), GLFW_KEY_F2, 0, GLFW_PRESS, 0);
    play(3, 0.02);
    EXPECT_FALSE(wireframe);
    EXPECT_TRUE(backFaceCulling);
}

TEST_F(GameInWindow, F2KeepsCullingOffAcrossFramesUntilPressedAgain)
{
    // The key callback runs inside a pass's event polling; the pass then
    // decides whether culling comes back after the bloom passes.
    keyCallback(window(), GLFW_KEY_F2, 0, GLFW_PRESS, 0);
    // Culling must stay off through several passes while F2's toggle is in effect.
    for (int pass = 0; pass < 3; ++pass) {
        game->runFramePass();
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << "after pass " << pass;
    }
    keyCallback(window(), GLFW_KEY_F2, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    for (int pass = 0; pass < 2; ++pass) {
        game->runFramePass();
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "after pass " << pass;
    }
}

} // namespace
