#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/SceneTestWorld.h"
#include "tests/support/TempDir.h"

#include "app/camera/Camera.h"
#include "physics/LODModel.h"
#include "physics/Octtree.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "render/BaseMaterial.h"
#include "render/DirectionalLight.h"
#include "render/Model.h"
#include "render/ShaderNew.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <vector>

namespace {

// Scene objects drawn with real models. Each level gets a program of its own,
// so the program current after a draw tells which level was drawn, and the
// program's model matrix tells where.
class SceneDrawTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        resetProcessWideState();
        triangle = dir.write("triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        for (auto& shader : shaders) {
            shader = std::make_shared<ShaderNew>("tests/fixtures/shaders/scene.vert.glsl",
                                                 "tests/fixtures/shaders/scene.frag.glsl");
        }
    }

    std::shared_ptr<Model> modelFor(int level)
    {
        return std::make_shared<Model>(triangle, std::make_shared<BaseMaterial>(shaders[std::size_t(level)]));
    }

    // Three levels at `position`, level 0 a flower.
    LODModel flowerAt(glm::vec3 position)
    {
        LODModel model;
        for (int level = 0; level < 3; ++level) {
            testing::internal::CaptureStdout();
            auto entity = std::make_shared<PhysxStaticEntity>(
                testWorld(), modelFor(level), level == 0,
                level == 0 ? StaticEntityType::Flower : StaticEntityType::Default);
            testing::internal::GetCapturedStdout();
            entity->setGlobalPose(glm::translate(glm::mat4(1.0f), position));
            model.addLod(entity);
        }
        return model;
    }

    static GLuint currentProgram() { return GLuint(glInteger(GL_CURRENT_PROGRAM)); }

    GLuint programOf(int level) const { return shaders[std::size_t(level)]->program; }

    glm::mat4 modelMatrixOf(int level) const
    {
        glm::mat4 value(0.0f);
        glGetUniformfv(programOf(level), 0, &value[0][0]);
        return value;
    }

    void expectModelMatrixOf(int level, const glm::mat4& expected) const
    {
        const glm::mat4 drawn = modelMatrixOf(level);
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_NEAR(drawn[column][row], expected[column][row], 1e-5f) << column << ", " << row;
            }
        }
    }

    // Makes no program current, so that the next draw shows itself.
    static void clearProgram() { glUseProgram(0); }

    TempDir dir;
    std::string triangle;
    std::shared_ptr<ShaderNew> shaders[3];
    Camera camera{60.0f, 1.0f, 0.1f, 100.0f, glm::vec3(0, 0, 7), glm::vec3(0, 1, 0)};
    DirectionalLight light{glm::vec3(0.6f), glm::vec3(0, -1, -1), true};
};

TEST_F(SceneDrawTest, StaticObjectDrawsItsModelAtTheActorsPose)
{
    testing::internal::CaptureStdout();
    PhysxStaticEntity entity(testWorld(), modelFor(1), false, StaticEntityType::Stump);
    testing::internal::GetCapturedStdout();
    const glm::mat4 pose = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(30, 0, 0)), 0.5f, glm::vec3(0, 1, 0));
    entity.setGlobalPose(pose);
    clearProgram();
    entity.draw(&camera, &light);
    EXPECT_EQ(currentProgram(), programOf(1));
    expectModelMatrixOf(1, pose);
}

TEST_F(SceneDrawTest, BeeDrawsItsModelAtTheActorsPose)
{
    PhysxDynamicEntity bee(testWorld(), modelFor(0));
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), glm::vec3(15, 10, 0));
    bee.setGlobalPose(pose);
    clearProgram();
    bee.draw(&camera, &light);
    EXPECT_EQ(currentProgram(), programOf(0));
    // The body turns with its capsule, so the pose comes back within rounding.
    expectModelMatrixOf(0, pose);
}

TEST_F(SceneDrawTest, LodModelDrawsTheLevelInUseOrTheNamedOne)
{
    LODModel model = flowerAt(glm::vec3(5, 0, 5));
    const std::vector<std::pair<int, int>> inUse = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
    for (const auto& [level, drawn] : inUse) {
        model.setLod(level);
        clearProgram();
        model.draw(&camera, &light);
        EXPECT_EQ(currentProgram(), programOf(drawn)) << "level in use " << level;
        clearProgram();
        model.draw(&camera, &light, 0);
        EXPECT_EQ(currentProgram(), programOf(0)) << "level in use " << level;
        EXPECT_EQ(model.currentLevel, level);
    }
    EXPECT_EQ(modelMatrixOf(2), glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 5)));
}

TEST_F(SceneDrawTest, OctreeDrawsLevelsInUseWhileLodIsOnAndLevelZeroWhileOff)
{
    Octtree tree(glm::vec3(0.0f), glm::vec3(1000, 100, 1000), 4, 10.0f, 40.0f);
    tree.insert(OcttreeNode(flowerAt(glm::vec3(5, 0, 5))));
    const glm::vec3 far(500, 0, 500);
    tree.updateLod(far);

    clearProgram();
    tree.draw(&camera, &light);
    EXPECT_EQ(currentProgram(), programOf(2));

    useLod = false;
    tree.updateLod(glm::vec3(0, 0, 20));
    EXPECT_EQ(tree.nodes[0].getModel()->currentLevel, 1);
    clearProgram();
    tree.draw(&camera, &light);
    EXPECT_EQ(currentProgram(), programOf(0));

    useLod = true;
    clearProgram();
    tree.draw(&camera, &light);
    EXPECT_EQ(currentProgram(), programOf(1));
}

} // namespace
