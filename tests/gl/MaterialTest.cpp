/*
 * Checks what the material classes write into a linked test program and which texture they leave
 * bound. The fixture links the fixture shaders and loads two 4×4 DXT1 textures from a temporary
 * directory with console output hidden, then makes the program current. Helpers read uniforms back
 * by location, and expectBaseUniforms draws with a material and compares locations 0 to 5 with the
 * model matrix, the camera's view, projection and position, and the light's colour and direction.
 * Further tests cover the textured and cel-shaded materials and whether cel values stay in the
 * program across draws.
 */
#include "render/CelShadedMaterial.h"

#include "app/camera/Camera.h"
#include "render/DirectionalLight.h"
#include "render/ShaderNew.h"
#include "render/Texture.h"
#include "tests/support/DdsFile.h"
#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/TempDir.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

TEST(DirectionalLight, StoresTheDirectionNormalised)
{
    // The direction (0,-1,-1) has length √2, so each nonzero component becomes -1/√2, about
    // -0.7071.
    const DirectionalLight light(glm::vec3(0.6f), glm::vec3(0, -1, -1), false);
    EXPECT_FALSE(light.enabled);
    EXPECT_EQ(light.color, glm::vec3(0.6f));
    EXPECT_FLOAT_EQ(light.direction.x, 0.0f);
    EXPECT_FLOAT_EQ(light.direction.y, -1.0f / std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(light.direction.z, -1.0f / std::sqrt(2.0f));
}

class MaterialTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        resetProcessWideState();
        testing::internal::CaptureStdout();
        shader = std::make_shared<ShaderNew>("tests/fixtures/shaders/scene.vert.glsl",
                                             "tests/fixtures/shaders/scene.frag.glsl");
        texture = std::make_shared<Texture>(dir.write("colour.dds", ddsFile("DXT1", 4, 4)));
        other = std::make_shared<Texture>(dir.write("other.dds", ddsFile("DXT1", 4, 4)));
        // The captured text is discarded; capturing only keeps loading messages out of the test
        // log.
        testing::internal::GetCapturedStdout();
        shader->use();
    }

    glm::vec3 vec3At(GLint location)
    {
        glm::vec3 value(0.0f);
        glGetUniformfv(shader->program, location, &value[0]);
        return value;
    }

    glm::mat4 mat4At(GLint location)
    {
        glm::mat4 value(0.0f);
        glGetUniformfv(shader->program, location, &value[0][0]);
        return value;
    }

    float floatAt(GLint location)
    {
        float value = 0.0f;
        glGetUniformfv(shader->program, location, &value);
        return value;
    }

    // The values of locations 0 to 5 after a draw with `material`.
    void expectBaseUniforms(BaseMaterial& material, const glm::mat4& model)
    {
        material.setUniforms(model, &camera, &light);
        EXPECT_EQ(mat4At(0), model);
        // The view matrix is taken from a copy, so this comparison does not itself refresh the
        // fixture camera; the getRight check in the base test relies on that.
        Camera copy = camera;
        EXPECT_EQ(mat4At(1), copy.getViewMatrix());
        EXPECT_EQ(mat4At(2), camera.getProjectionMatrix());
        EXPECT_EQ(vec3At(3), camera.getPosition());
        EXPECT_EQ(vec3At(4), light.color);
        EXPECT_EQ(vec3At(5), light.direction);
    }

    TempDir dir;
    std::shared_ptr<ShaderNew> shader;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Texture> other;
    Camera camera{60.0f, 1.0f, 0.1f, 100.0f, glm::vec3(2, 3, 7), glm::vec3(0, 1, 0)};
    DirectionalLight light{glm::vec3(0.6f, 0.5f, 0.4f), glm::vec3(0, -1, -1), true};
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(4, 5, 6));
};

TEST_F(MaterialTest, BaseWritesTransformsCameraAndLightAndBindsNoTexture)
{
    BaseMaterial material(shader);
    EXPECT_EQ(material.getShader(), shader);
    // Unit 0 gets another texture and unit 3 is made active, so the checks below can show that the
    // base material neither switches units nor rebinds.
    other->bind(0);
    glActiveTexture(GL_TEXTURE3);

    expectBaseUniforms(material, model);
    EXPECT_NE(camera.getRight(), glm::vec3(0));  // the view request refreshed it
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(other->id));
}

TEST_F(MaterialTest, TextureMaterialBindsItsTextureOnUnitZero)
{
    TextureMaterial material(shader, texture);
    EXPECT_EQ(material.getTexture(), texture);
    // Unit 5 is made active first, so the check shows that the material selects unit 0 itself.
    glActiveTexture(GL_TEXTURE5);

    expectBaseUniforms(material, model);
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture->id));
}

TEST_F(MaterialTest, CelShadedWritesItsCoefficientsAndFactor)
{
    CelShadedMaterial material(shader, texture, glm::vec3(0.1f, 0.7f, 0.3f), 1.5f);
    EXPECT_EQ(material.getTexture(), texture);

    expectBaseUniforms(material, model);
    EXPECT_EQ(vec3At(6), glm::vec3(0.1f, 0.7f, 0.3f));
    EXPECT_EQ(floatAt(7), 1.5f);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture->id));
}

TEST_F(MaterialTest, CelValuesBelongToTheProgramAndOutliveOtherDraws)
{
    // Uniforms of a freshly linked program start at zero, which is the baseline before any cel
    // material draws.
    EXPECT_EQ(vec3At(6), glm::vec3(0));  // a freshly linked program
    EXPECT_EQ(floatAt(7), 0.0f);

    CelShadedMaterial bee(shader, texture, glm::vec3(0.1f, 0.7f, 0.3f), 1.0f);
    TextureMaterial ground(shader, other);
    bee.setUniforms(model, &camera, &light);
    // The textured material draws after the cel one with a different model matrix, and locations 6
    // and 7 must still hold the cel values afterwards.
    expectBaseUniforms(ground, glm::mat4(2.0f));
    EXPECT_EQ(vec3At(6), glm::vec3(0.1f, 0.7f, 0.3f));
    EXPECT_EQ(floatAt(7), 1.0f);
}

} // namespace
