/*
 * Checks Shader's name-based setters and its uniform location cache by swapping GLEW function
 * pointers for counting functions. Each test gets a fresh, current Shader built from the plain
 * vertex text and a fragment text that reads every uniform. The real location lookup is saved
 * before any swap, and readBack goes through it, so checking values never adds to the counts. The
 * tests expect one lookup per distinct name, -1 cached for unknown names, case-sensitive keys, and
 * no GL call at location -1.
 */
#include "ShaderFromTexts.h"

#include "tests/support/GlTest.h"

#include "framework/Shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <memory>
#include <string>

namespace {

// Every uniform is read, so none of them is optimised away.
const char* const fragmentText = R"(#version 330 core
struct Light { vec3 color; float power; };
uniform int count;
uniform uint mask;
uniform float gain;
uniform mat4 transform;
uniform mat3 basis;
uniform vec2 offset;
uniform vec3 tint;
uniform vec3 Tint;
uniform vec4 base;
uniform Light lights[11];
out vec4 color;
void main() {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 11; ++i)
        sum += lights[i].color * lights[i].power;
    color = transform * base + vec4(basis * (tint + Tint) + sum, gain) +
            vec4(offset, float(count), float(mask));
}
)";

// Puts a stand-in into one of GLEW's function pointers for the life of the object.
template <typename Function>
class FunctionSwap {
public:
    // The constructor saves the old pointer and the destructor restores it, so the swap lasts
    // exactly as long as the object; copying is deleted, so only one object restores it.
    FunctionSwap(Function& slot, Function standIn) : slot(slot), saved(slot) { slot = standIn; }
    ~FunctionSwap() { slot = saved; }
    FunctionSwap(const FunctionSwap&) = delete;
    FunctionSwap& operator=(const FunctionSwap&) = delete;

private:
    Function& slot;
    Function saved;
};

template <typename Function>
FunctionSwap<Function> swapFunction(Function& slot, Function standIn)
{
    // Copy-list-initialisation builds the result in place, and C++17's guaranteed elision lets
    // this return, and the const auto that receives it, work without a copy or move constructor.
    return {slot, standIn};
}

int locationQueries = 0;
// Set in SetUp before any swap, so countedGetUniformLocation forwards to the driver's function and
// not back to itself.
PFNGLGETUNIFORMLOCATIONPROC realGetUniformLocation = nullptr;

GLint GLAPIENTRY countedGetUniformLocation(GLuint program, const GLchar* name)
{
    ++locationQueries;
    return realGetUniformLocation(program, name);
}

int uniformCalls = 0;

// Each swap converts this template to the pointer type of its slot, which fixes Args; it only
// counts, so nothing reaches GL.
template <typename... Args>
void GLAPIENTRY countedUniformCall(Args...)
{
    ++uniformCalls;
}

class ShaderUniformTest : public GlTest {
protected:
    // The context comes first, then the shader is made current so the setters write its program,
    // and the real pointer is saved before any test swaps it.
    void SetUp() override
    {
        GlTest::SetUp();
        shader = shaderFromTexts(plainVertexText, fragmentText);
        shader->use();
        realGetUniformLocation = __glewGetUniformLocation;
        locationQueries = 0;
    }

    void TearDown() override
    {
        shader.reset();
        GlTest::TearDown();
    }

    // Counts the location queries while the object lives.
    FunctionSwap<PFNGLGETUNIFORMLOCATIONPROC> countQueries()
    {
        // The result must be kept in a named variable, because a discarded temporary would restore
        // the pointer at once.
        return swapFunction(__glewGetUniformLocation, &countedGetUniformLocation);
    }

    GLuint program() const { return shader->getProgram(); }

    // The uniform's value as the program holds it, read with glGetUniform*.
    template <typename Value>
    Value readBack(const char* name) const
    {
        Value value{};
        const GLint location = realGetUniformLocation(program(), name);
        if constexpr (std::is_same_v<Value, int>)
            glGetUniformiv(program(), location, &value);
        else if constexpr (std::is_same_v<Value, unsigned int>)
            glGetUniformuiv(program(), location, &value);
        else if constexpr (std::is_same_v<Value, float>)
            glGetUniformfv(program(), location, &value);
        else
            glGetUniformfv(program(), location, glm::value_ptr(value));
        return value;
    }

    void setAllEightByName()
    {
        shader->setUniform("count", -7);
        shader->setUniform("mask", 4000000000u);
        shader->setUniform("gain", 0.25f);
        shader->setUniform("transform", glm::mat4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
        shader->setUniform("basis", glm::mat3(1, 2, 3, 4, 5, 6, 7, 8, 9));
        shader->setUniform("offset", glm::vec2(0.5f, -0.5f));
        shader->setUniform("tint", glm::vec3(0.1f, 0.2f, 0.3f));
        shader->setUniform("base", glm::vec4(1, 2, 3, 4));
    }

    std::unique_ptr<Shader> shader;
};

TEST_F(ShaderUniformTest, SettersByNameWriteTheProgramsUniforms)
{
    setAllEightByName();
    EXPECT_EQ(readBack<int>("count"), -7);
    EXPECT_EQ(readBack<unsigned int>("mask"), 4000000000u);
    EXPECT_EQ(readBack<float>("gain"), 0.25f);
    EXPECT_EQ(readBack<glm::mat4>("transform"),
              glm::mat4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
    EXPECT_EQ(readBack<glm::mat3>("basis"), glm::mat3(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(readBack<glm::vec2>("offset"), glm::vec2(0.5f, -0.5f));
    EXPECT_EQ(readBack<glm::vec3>("tint"), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(readBack<glm::vec4>("base"), glm::vec4(1, 2, 3, 4));
}

TEST_F(ShaderUniformTest, EachNameIsQueriedOnceForTheObjectsLife)
{
    const auto counting = countQueries();
    setAllEightByName();
    EXPECT_EQ(locationQueries, 8);
    // The second round and the getUniformLocation call below are served from the cache; the
    // reference lookup goes through the saved pointer and is not counted.
    setAllEightByName();
    EXPECT_EQ(shader->getUniformLocation("tint"), realGetUniformLocation(program(), "tint"));
    EXPECT_EQ(locationQueries, 8);
    EXPECT_EQ(shader->getUniformLocationCache().size(), 8u);
}

TEST_F(ShaderUniformTest, UnknownNameIsQueriedOnceAndCachedAsMinusOne)
{
    const auto counting = countQueries();
    // absent is not a uniform of the program, so its one lookup gives -1, which is cached and
    // reused by setters of three different types.
    shader->setUniform("absent", 1.0f);
    shader->setUniform("absent", glm::vec3(1.0f));
    shader->setUniform("absent", 3);
    EXPECT_EQ(locationQueries, 1);
    EXPECT_EQ(shader->getUniformLocationCache().at("absent"), -1);
}

TEST_F(ShaderUniformTest, NamesDifferingInCaseAreTwoEntries)
{
    const auto counting = countQueries();
    // Keys are compared case-sensitively, and fragmentText declares tint and Tint as separate
    // uniforms.
    shader->setUniform("tint", glm::vec3(1, 0, 0));
    shader->setUniform("Tint", glm::vec3(0, 1, 0));
    EXPECT_EQ(locationQueries, 2);
    EXPECT_NE(shader->getUniformLocationCache().at("tint"), shader->getUniformLocationCache().at("Tint"));
    EXPECT_EQ(readBack<glm::vec3>("tint"), glm::vec3(1, 0, 0));
    EXPECT_EQ(readBack<glm::vec3>("Tint"), glm::vec3(0, 1, 0));
}

TEST_F(ShaderUniformTest, SettersAtMinusOneMakeNoGlCall)
{
    const auto int1 = swapFunction(__glewUniform1i, countedUniformCall);
    const auto uint1 = swapFunction(__glewUniform1ui, countedUniformCall);
    const auto float1 = swapFunction(__glewUniform1f, countedUniformCall);
    const auto matrix4 = swapFunction(__glewUniformMatrix4fv, countedUniformCall);
    const auto matrix3 = swapFunction(__glewUniformMatrix3fv, countedUniformCall);
    const auto float2 = swapFunction(__glewUniform2f, countedUniformCall);
    const auto float3 = swapFunction(__glewUniform3f, countedUniformCall);
    const auto float4 = swapFunction(__glewUniform4f, countedUniformCall);
    const auto setAllEightAt = [this](GLint location) {
        shader->setUniform(location, 1);
        shader->setUniform(location, 1u);
        shader->setUniform(location, 1.0f);
        shader->setUniform(location, glm::mat4(1.0f));
        shader->setUniform(location, glm::mat3(1.0f));
        shader->setUniform(location, glm::vec2(1.0f));
        shader->setUniform(location, glm::vec3(1.0f));
        shader->setUniform(location, glm::vec4(1.0f));
    };
    // Zeroed after the swaps, since the counter keeps its value across tests.
    uniformCalls = 0;
    setAllEightAt(-1);
    EXPECT_EQ(uniformCalls, 0);
    // The stand-ins are in place: a real location reaches every one of them.
    setAllEightAt(shader->getUniformLocation("gain"));
    // gain holds a float, but the counted calls never reach GL, so the mismatched types here cause
    // no GL error.
    EXPECT_EQ(uniformCalls, 8);
}

TEST_F(ShaderUniformTest, Vec3ArraySetterUsesTheCache)
{
    const auto counting = countQueries();
    // The key is built as lights[index].color, for example lights[10].color. The third call hits
    // that key, so three calls make two lookups.
    shader->setUniformArr("lights", 0, "color", glm::vec3(1, 2, 3));
    shader->setUniformArr("lights", 10, "color", glm::vec3(4, 5, 6));
    shader->setUniformArr("lights", 10, "color", glm::vec3(7, 8, 9));
    EXPECT_EQ(locationQueries, 2);
    EXPECT_EQ(shader->getUniformLocationCache().count("lights[0].color"), 1u);
    EXPECT_EQ(shader->getUniformLocationCache().count("lights[10].color"), 1u);
    EXPECT_EQ(readBack<glm::vec3>("lights[0].color"), glm::vec3(1, 2, 3));
    EXPECT_EQ(readBack<glm::vec3>("lights[10].color"), glm::vec3(7, 8, 9));
}

TEST_F(ShaderUniformTest, FloatArraySetterAsksGlEveryTimeAndLeavesTheCache)
{
    const auto counting = countQueries();
    // Each call looks the location up again, absent included, and nothing is stored, so three
    // calls give three lookups and an empty cache.
    shader->setUniformArr("lights", 10, "power", 2.5f);
    shader->setUniformArr("lights", 10, "power", 3.5f);
    shader->setUniformArr("lights", 10, "absent", 1.0f);
    EXPECT_EQ(locationQueries, 3);
    EXPECT_TRUE(shader->getUniformLocationCache().empty());
    EXPECT_EQ(readBack<float>("lights[10].power"), 3.5f);
}

} // namespace
