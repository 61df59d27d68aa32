#include "GlFixtures.h"

#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/TempDir.h"

#include "app/camera/Camera.h"
#include "render/ParticleRenderer.h"
#include "render/ShaderNew.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <ostream>

namespace {

Camera lookingAt(glm::vec3 eye, glm::vec3 target)
{
    return Camera(60.0f, 1.0f, 0.1f, 1000.0f, eye, target);
}

// Renderers with the particle program of this test and a white texture.
class ParticleRendererTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        resetProcessWideState();
    }

    static std::shared_ptr<TextureMaterial> material()
    {
        static const std::shared_ptr<TextureMaterial> shared = [] {
            TempDir dir;
            auto program = fixtureProgram("particle", "particle");
            testing::internal::CaptureStdout();
            auto texture = std::make_shared<Texture>(writeWhiteDds(dir, "particles.dds"));
            testing::internal::GetCapturedStdout();
            return std::make_shared<TextureMaterial>(program, texture);
        }();
        return shared;
    }

    // The window's framebuffer cleared to black, without depth testing.
    static void clearWindow()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

struct CapacityCase {
    float maxParticles;
    int maxCount;
};

void PrintTo(const CapacityCase& c, std::ostream* os)
{
    *os << c.maxParticles << " gives " << c.maxCount;
}

struct View {
    glm::vec3 eye;
    glm::vec3 target;
};

void PrintTo(const View& v, std::ostream* os)
{
    *os << "eye " << v.eye.x << " " << v.eye.y << " " << v.eye.z << " target " << v.target.x << " "
        << v.target.y << " " << v.target.z;
}

class ParticleRendererCapacity : public ParticleRendererTest, public testing::WithParamInterface<CapacityCase> {};

TEST_P(ParticleRendererCapacity, InitMakesSixteenBytesPerInstance)
{
    ParticleRenderer renderer;
    renderer.init(material(), GetParam().maxParticles);
    EXPECT_EQ(renderer.maxCount, GetParam().maxCount);
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(renderer.vao));
    EXPECT_EQ(glInteger(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(renderer.instanceVbo));
    EXPECT_EQ(bufferParameter(renderer.instanceVbo, GL_BUFFER_SIZE), GetParam().maxCount * 16);
    EXPECT_EQ(bufferParameter(renderer.instanceVbo, GL_BUFFER_USAGE), GL_STREAM_DRAW);
}

INSTANTIATE_TEST_SUITE_P(Capacities, ParticleRendererCapacity,
                         testing::Values(CapacityCase{600.0f, 600}, CapacityCase{600.7f, 600},
                                         CapacityCase{1.0f, 1}, CapacityCase{0.0f, 0}));

TEST_F(ParticleRendererTest, InitJoinsTheQuadAndTheInstances)
{
    ParticleRenderer renderer;
    renderer.init(material(), 600.0f);

    EXPECT_EQ(bufferParameter(renderer.quadVbo, GL_BUFFER_SIZE), 48);
    EXPECT_EQ(bufferParameter(renderer.quadVbo, GL_BUFFER_USAGE), GL_STATIC_DRAW);
    std::array<float, 12> corners{};
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, sizeof(corners), corners.data());
    EXPECT_EQ(corners, (std::array<float, 12>{-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0}));

    struct Expected {
        GLuint index;
        GLuint buffer;
        GLint size;
        GLint stride;
        GLint divisor;
    };
    for (const Expected& e : {Expected{0, renderer.quadVbo, 3, 12, 0}, Expected{1, renderer.instanceVbo, 4, 16, 1}}) {
        EXPECT_EQ(vertexAttribute(e.index, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE) << e.index;
        EXPECT_EQ(vertexAttribute(e.index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(e.buffer))
            << e.index;
        EXPECT_EQ(vertexAttribute(e.index, GL_VERTEX_ATTRIB_ARRAY_SIZE), e.size) << e.index;
        EXPECT_EQ(vertexAttribute(e.index, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT) << e.index;
        EXPECT_EQ(vertexAttribute(e.index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE) << e.index;
        EXPECT_EQ(vertexAttribute(e.index, GL_VERTEX_ATTRIB_ARRAY_STRIDE), e.stride) << e.index;
        EXPECT_EQ(vertexAttribute(e.index, GL_VERTEX_ATTRIB_ARRAY_DIVISOR), e.divisor) << e.index;
    }
}

TEST_F(ParticleRendererTest, UploadCopiesTheEntriesIntoFullSizeStorage)
{
    ParticleRenderer renderer;
    renderer.init(material(), 600.0f);
    const std::array<float, 8> data{1, 2, 3, 0.1f, 4, 5, 6, 0.2f};
    renderer.upload(data.data(), 2);
    EXPECT_EQ(renderer.activeCount, 2);
    EXPECT_EQ(bufferParameter(renderer.instanceVbo, GL_BUFFER_SIZE), 9600);
    std::array<float, 8> stored{};
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, sizeof(stored), stored.data());
    EXPECT_EQ(stored, data);

    renderer.upload(data.data(), 0);
    EXPECT_EQ(renderer.activeCount, 0);
    EXPECT_EQ(bufferParameter(renderer.instanceVbo, GL_BUFFER_SIZE), 9600);
}

TEST_F(ParticleRendererTest, DrawsOneSquarePerUploadedParticle)
{
    ParticleRenderer renderer;
    renderer.init(material(), 600.0f);
    const Camera camera = lookingAt({0, 0, 7}, {0, 0, 0});
    const std::array<float, 4> atTarget{0, 0, 0, 1};

    clearWindow();
    renderer.upload(atTarget.data(), 1);
    renderer.draw(camera);
    EXPECT_EQ(readPixel(400, 400), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(readPixel(10, 10), glm::u8vec4(0, 0, 0, 255));

    clearWindow();
    renderer.upload(atTarget.data(), 0);
    renderer.draw(camera);
    EXPECT_EQ(readPixel(400, 400), glm::u8vec4(0, 0, 0, 255));
}

class ParticleRendererCamera : public ParticleRendererTest, public testing::WithParamInterface<View> {};

TEST_P(ParticleRendererCamera, SetsTheCameraUniformsOnAnUprightBillboard)
{
    ParticleRenderer renderer;
    renderer.init(material(), 600.0f);
    renderer.upload(nullptr, 0);
    Camera camera = lookingAt(GetParam().eye, GetParam().target);
    renderer.draw(camera);

    EXPECT_EQ(camera.getRight(), glm::vec3(0.0f)) << "the caller's camera was changed";
    const GLuint program = material()->getShader()->program;
    glm::mat4 m(0.0f);
    glGetUniformfv(program, 0, glm::value_ptr(m));
    EXPECT_EQ(m, glm::ortho(0.0f, 800.0f, 0.0f, 600.0f));
    Camera copy = camera;
    glGetUniformfv(program, 1, glm::value_ptr(m));
    EXPECT_EQ(m, copy.getViewMatrix());
    glGetUniformfv(program, 2, glm::value_ptr(m));
    EXPECT_EQ(m, copy.getProjectionMatrix());
    glm::vec3 right(0.0f);
    glGetUniformfv(program, 3, glm::value_ptr(right));
    EXPECT_EQ(right, copy.getRight());
    EXPECT_FLOAT_EQ(right.y, 0.0f);
    EXPECT_NEAR(glm::length(right), 1.0f, 1e-6f);
    glm::vec3 up(0.0f);
    glGetUniformfv(program, 4, glm::value_ptr(up));
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    EXPECT_NEAR(up.z, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Views, ParticleRendererCamera,
                         testing::Values(View{{0, 0, 7}, {0, 1, 0}}, View{{10, 5, -3}, {0, 0, 0}},
                                         View{{-4, 20, 2}, {1, 1, 1}}, View{{3, 0, 0}, {0, 2, 0}}));

TEST_F(ParticleRendererTest, DrawLeavesBlendingOnAndItsObjectsBound)
{
    ParticleRenderer renderer;
    renderer.init(material(), 600.0f);
    renderer.upload(nullptr, 0);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glActiveTexture(GL_TEXTURE2);
    glBindVertexArray(0);
    renderer.draw(lookingAt({0, 0, 7}, {0, 1, 0}));

    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(material()->getShader()->program));
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(renderer.vao));
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(material()->getTexture()->id));
}

} // namespace
