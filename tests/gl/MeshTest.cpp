/*
 * Tests the mesh class against live GL state: the upload of the vertex and index lists, the
 * attribute layout, the usage hints, the deletion and move of its GL names, the drawn primitive
 * count and the error raised without a context. The fixture links the fixture shaders, asserts
 * that linking prints nothing and makes the program current, because readBack draws the mesh to
 * find its vertex array. Contents are read back from the buffers that the vertex array records and
 * are compared with the input lists.
 */
#include "render/Mesh.h"

#include "MeshContents.h"

#include "render/ShaderNew.h"
#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"

#include <memory>
#include <stdexcept>

namespace {

// Each field of the three vertices holds distinct values, so a swapped or dropped field shows up
// in the comparisons.
const std::vector<Vertex> triangle = {
    {{1, 2, 3}, {0.25f, 0.5f}, {0, 0, 1}},
    {{4, 5, 6}, {0.75f, 1.0f}, {0, 1, 0}},
    {{7, 8, 9}, {1.0f, 0.0f}, {1, 0, 0}},
};

TEST(Vertex, DefaultIsAllZero)
{
    const Vertex v;
    EXPECT_EQ(v.position, glm::vec3(0));
    EXPECT_EQ(v.texCoords, glm::vec2(0));
    EXPECT_EQ(v.normal, glm::vec3(0));
}

class MeshTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        testing::internal::CaptureStdout();
        shader = std::make_unique<ShaderNew>("tests/fixtures/shaders/scene.vert.glsl",
                                             "tests/fixtures/shaders/scene.frag.glsl");
        ASSERT_EQ(testing::internal::GetCapturedStdout(), "");
        shader->use();
    }

    // GL reports the attribute's offset as a pointer value; it is cast back to a byte count to
    // compare it with the layout.
    static size_t attributeOffset(GLuint location)
    {
        void* offset = nullptr;
        glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        return reinterpret_cast<size_t>(offset);
    }

    std::unique_ptr<ShaderNew> shader;
};

TEST_F(MeshTest, UploadsBothListsInTheVertexLayout)
{
    // Unbinding first lets the check after construction show that the mesh leaves no vertex array
    // bound.
    glBindVertexArray(0);
    const std::vector<unsigned int> indices = {0, 1, 2, 2, 1, 0};
    Mesh mesh(triangle, indices);
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), 0);
    // The array buffer still bound after construction must be the one that attribute 0 reads from.
    const GLint arrayBuffer = glInteger(GL_ARRAY_BUFFER_BINDING);

    const MeshContents contents = readBack(mesh);
    EXPECT_NE(contents.vertexArray, 0u);
    EXPECT_EQ(static_cast<GLint>(contents.vertexBuffer), arrayBuffer);
    EXPECT_EQ(contents.vertices, triangle);
    EXPECT_EQ(contents.indices, indices);

    struct Layout {
        GLuint location;
        GLint components;
        size_t offset;
    };
    // A stride of 32 is eight 4-byte floats: the position takes 3 floats at offset 0, the texture
    // coordinates 2 at offset 12 and the normal 3 at offset 20.
    for (const Layout& a : {Layout{0, 3, 0}, Layout{1, 2, 12}, Layout{2, 3, 20}}) {
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE) << a.location;
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_SIZE), a.components) << a.location;
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT) << a.location;
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE) << a.location;
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 32) << a.location;
        EXPECT_EQ(attributeOffset(a.location), a.offset) << a.location;
    }
    GLint usage = 0;
    // readBack leaves the mesh's index buffer bound, so its usage can be queried directly; the
    // vertex buffer has to be bound before its usage is read.
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    EXPECT_EQ(usage, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, contents.vertexBuffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    EXPECT_EQ(usage, GL_STATIC_DRAW);
}

TEST_F(MeshTest, DestructionDeletesItsNames)
{
    auto mesh = std::make_unique<Mesh>(triangle, std::vector<unsigned int>{0, 1, 2});
    const MeshContents contents = readBack(*mesh);
    glBindVertexArray(0);
    mesh.reset();
    EXPECT_FALSE(glIsVertexArray(contents.vertexArray));
    EXPECT_FALSE(glIsBuffer(contents.vertexBuffer));
    EXPECT_FALSE(glIsBuffer(contents.indexBuffer));
}

TEST_F(MeshTest, MoveHandsTheNamesOver)
{
    auto source = std::make_unique<Mesh>(triangle, std::vector<unsigned int>{0, 1, 2});
    // Destroying the source after the move must not delete the names that the moved mesh now
    // holds.
    Mesh moved(std::move(*source));
    source.reset();
    const MeshContents contents = readBack(moved);
    EXPECT_TRUE(glIsVertexArray(contents.vertexArray));
    EXPECT_EQ(contents.vertices, triangle);
}

struct CountCase {
    const char* name;
    std::vector<unsigned int> indices;
    GLuint primitives;
};

void PrintTo(const CountCase& c, std::ostream* out)
{
    *out << c.name;
}

class MeshDrawCount : public MeshTest, public testing::WithParamInterface<CountCase> {};

// The whole list reaches the index buffer and the draw; GL forms the triangles
// that it holds and passes over one or two indices left at its end.
TEST_P(MeshDrawCount, DrawsTheWholeIndexList)
{
    // Counting submitted primitives needs the pipeline statistics extension; without it the case
    // is skipped.
    if (!GLEW_ARB_pipeline_statistics_query)
        GTEST_SKIP() << "no pipeline statistics on this GL";
    Mesh mesh(triangle, GetParam().indices);
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_SUBMITTED_ARB, query);
    Camera camera;
    mesh.draw(glm::mat4(1.0f), &camera);
    glEndQuery(GL_PRIMITIVES_SUBMITTED_ARB);
    GLuint primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);

    EXPECT_EQ(primitives, GetParam().primitives);
    EXPECT_NE(glInteger(GL_VERTEX_ARRAY_BINDING), 0);  // left bound
    EXPECT_EQ(readBack(mesh).indices, GetParam().indices);
}

// TwoLeftOver holds eight indices, which make two whole triangles plus two spare indices that form
// no triangle, so it expects 2 primitives; Empty expects 0.
INSTANTIATE_TEST_SUITE_P(Lists, MeshDrawCount,
                         testing::Values(CountCase{"Empty", {}, 0}, CountCase{"OneTriangle", {0, 1, 2}, 1},
                                         CountCase{"TwoLeftOver", {0, 1, 2, 2, 1, 0, 1, 2}, 2}),
                         [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST_F(MeshTest, NoNameWithoutAContextThrows)
{
    // With no context current, constructing a mesh must throw this runtime_error; the window's
    // context is made current again afterwards.
    glfwMakeContextCurrent(nullptr);
    try {
        Mesh mesh(triangle, {0, 1, 2});
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to create VAO!");
    }
    glfwMakeContextCurrent(window());
}

} // namespace
