#include "render/Model.h"

#include "MeshContents.h"

#include "render/BaseMaterial.h"
#include "render/DirectionalLight.h"
#include "render/ShaderNew.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"
#include "tests/support/DdsFile.h"
#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/TempDir.h"

#include <glm/gtc/matrix_transform.hpp>

#include <iostream>

namespace {

const std::string models = "tests/fixtures/models/";

class ModelTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        resetProcessWideState();
        testing::internal::CaptureStdout();
        shader = std::make_shared<ShaderNew>("tests/fixtures/shaders/scene.vert.glsl",
                                             "tests/fixtures/shaders/scene.frag.glsl");
        ASSERT_EQ(testing::internal::GetCapturedStdout(), "");
        material = std::make_shared<BaseMaterial>(shader);
        shader->use();
    }

    // The GPU contents of every mesh, in the model's order.
    static std::vector<MeshContents> contents(Model& model)
    {
        std::vector<MeshContents> all;
        const std::shared_ptr<std::vector<Mesh*>> meshes = model.getMeshes();
        for (Mesh* mesh : *meshes)
            all.push_back(readBack(*mesh));
        return all;
    }

    std::shared_ptr<ShaderNew> shader;
    std::shared_ptr<BaseMaterial> material;
    Camera camera{60.0f, 1.0f, 0.1f, 100.0f, glm::vec3(0, 0, 7), glm::vec3(0, 1, 0)};
    DirectionalLight light{glm::vec3(0.6f), glm::vec3(0, -1, -1), true};
};

TEST_F(ModelTest, DirectoryIsThePathBeforeItsLastSlash)
{
    EXPECT_EQ(Model(models + "objects.obj", material).getDirectory(), "tests/fixtures/models");
    const ScopedWorkingDirectory inModels(models);
    EXPECT_EQ(Model("objects.obj", material).getDirectory(), "objects.obj");
}

TEST_F(ModelTest, MeshesFollowTheNodeWalk)
{
    // The root holds a mesh of 4 triangles; its first child one of 1, with a child
    // of 2 below it; its second child one of 3. The file lists them 1, 2, 3, 4.
    Model model(models + "nested.x", material);
    std::vector<size_t> triangles;
    for (const MeshContents& mesh : contents(model))
        triangles.push_back(mesh.indices.size() / 3);
    EXPECT_EQ(triangles, (std::vector<size_t>{4, 1, 2, 3}));
}

TEST_F(ModelTest, VerticesCarryPositionsFlippedTexCoordsAndNormals)
{
    Model model(models + "objects.obj", material);
    const std::vector<MeshContents> meshes = contents(model);
    ASSERT_EQ(meshes.size(), 4u);  // "first" in two materials, "second", "third"

    const std::vector<Vertex> first = {
        {{0, 0, 0}, {0, 1}, {0, 0, 1}},
        {{1, 0, 0}, {1, 1}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0.75f}, {0, 0, 1}},
    };
    EXPECT_EQ(meshes[0].vertices, first);
    EXPECT_EQ(meshes[0].indices, (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(meshes[1].indices.size(), 6u);

    // Without texture coordinates: (0, 0); the normals are generated.
    EXPECT_EQ(meshes[2].indices.size(), 6u);
    for (const Vertex& v : meshes[2].vertices) {
        EXPECT_EQ(v.texCoords, glm::vec2(0));
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    }

    // A line and a point keep their two and one indices; no normals are made for them.
    EXPECT_EQ(meshes[3].indices, (std::vector<unsigned int>{0, 1, 2}));
    for (const Vertex& v : meshes[3].vertices) {
        EXPECT_EQ(v.texCoords, glm::vec2(0));
        EXPECT_EQ(v.normal, glm::vec3(0));
    }
}

TEST_F(ModelTest, GetMeshesGivesACopyOfTheList)
{
    Model model(models + "objects.obj", material);
    const std::shared_ptr<std::vector<Mesh*>> first = model.getMeshes();
    first->pop_back();
    first->front() = nullptr;
    const std::shared_ptr<std::vector<Mesh*>> second = model.getMeshes();
    ASSERT_EQ(second->size(), 4u);
    EXPECT_NE(second->front(), nullptr);
    EXPECT_NE(first, second);
}

TEST_F(ModelTest, DrawUsesTheMaterialThenEveryMesh)
{
    TempDir dir;
    testing::internal::CaptureStdout();
    const auto texture = std::make_shared<Texture>(dir.write("colour.dds", ddsFile("DXT1", 4, 4)));
    testing::internal::GetCapturedStdout();
    const auto textured = std::make_shared<TextureMaterial>(shader, texture);
    Model model(models + "objects.obj", textured);
    EXPECT_EQ(model.getMaterial(), textured);
    const GLuint lastVertexArray = contents(model).back().vertexArray;
    glUseProgram(0);
    glBindVertexArray(0);

    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    model.draw(pose, &camera, &light);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(shader->program));
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(lastVertexArray));
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture->id));
    glm::mat4 written(0.0f);
    glGetUniformfv(shader->program, 0, &written[0][0]);
    EXPECT_EQ(written, pose);
}

TEST_F(ModelTest, FileWithoutMeshesDrawsNothingButSetsTheUniforms)
{
    Model model(models + "no-meshes.obj", material);
    EXPECT_TRUE(model.getMeshes()->empty());
    glUseProgram(0);
    model.draw(glm::mat4(3.0f), &camera, &light);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(shader->program));
    glm::mat4 written(0.0f);
    glGetUniformfv(shader->program, 0, &written[0][0]);
    EXPECT_EQ(written, glm::mat4(3.0f));
}

struct UnusableCase {
    const char* name;
    std::string path;
    const char* error;
};

void PrintTo(const UnusableCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModelUnusable : public ModelTest, public testing::WithParamInterface<UnusableCase> {};

TEST_P(ModelUnusable, EndsTheProcessWithAssimpsText)
{
    TempDir dir;
    const std::string empty = dir.write("empty.obj", "");
    const std::string path = GetParam().path.empty() ? empty : GetParam().path;
    EXPECT_EXIT(Model(path, material), testing::ExitedWithCode(1), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ModelUnusable,
    testing::Values(UnusableCase{"Missing", models + "missing.obj", "^Unable to open file \".*missing.obj\"\\.\n$"},
                    UnusableCase{"Empty", "", "^OBJ-file is too small\\.\n$"},
                    UnusableCase{"IndexOutOfRange", models + "bad-index.obj", "^OBJ: vertex index out of range\n$"}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return info.param.name; });

int glDeletes = 0;
int glfwErrors = 0;

void GLAPIENTRY countDeletes(GLsizei, const GLuint*)
{
    ++glDeletes;
}

// The game releases its scene objects after glfwTerminate: their meshes must then
// make no GL call, and asking whether a context is current must raise no GLFW error.
TEST_F(ModelTest, ReleasedAfterTheContextIsGoneMakesNoCall)
{
    EXPECT_EXIT(
        {
            auto model = std::make_unique<Model>(models + "objects.obj", material);
            auto mesh = std::make_unique<Mesh>(std::vector<Vertex>(3), std::vector<unsigned int>{0, 1, 2});
            glfwSetErrorCallback([](int, const char*) { ++glfwErrors; });
            glfwDestroyWindow(window());
            glfwTerminate();
            __glewDeleteBuffers = countDeletes;
            __glewDeleteVertexArrays = countDeletes;
            model.reset();
            mesh.reset();
            std::cerr << "GL deletes " << glDeletes << ", GLFW errors " << glfwErrors << std::endl;
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "^GL deletes 0, GLFW errors 0\n$");
}

} // namespace
