// The six shader pairs compile and link on the test driver without a word,
// and each program has exactly the interface the game drives it through:
// attribute locations, the uniforms the game sets (by location, and the text
// colour by name) all active with the game's types, and samplers on the
// units the game binds. Setting every one of those uniforms raises no error.
#include "tests/support/GlTest.h"
#include "tests/support/ReadFile.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The info log of a shader or program, through its pair of GL getters.
template <typename GetIv, typename GetLog>
std::string infoLog(GLuint object, GetIv getIv, GetLog getLog)
{
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length), '\0');
    if (length > 0)
        getLog(object, length, nullptr, log.data());
    return log.substr(0, log.find('\0'));
}

struct Interface {
    const char* name;
    std::map<GLint, GLenum> attributes;    // location -> type the game feeds
    std::map<GLint, GLenum> uniforms;      // location -> type the game sets
    std::vector<GLint> samplerUnits;       // in any order
    bool textColourByName = false;
};

void PrintTo(const Interface& program, std::ostream* os)
{
    *os << program.name;
}

const Interface programs[] = {
    {"cel",
     {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC2}, {2, GL_FLOAT_VEC3}},
     {{0, GL_FLOAT_MAT4}, {1, GL_FLOAT_MAT4}, {2, GL_FLOAT_MAT4}, {3, GL_FLOAT_VEC3}, {4, GL_FLOAT_VEC3},
      {5, GL_FLOAT_VEC3}, {6, GL_FLOAT_VEC3}, {7, GL_FLOAT}},
     {0}},
    {"wood",
     {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC2}, {2, GL_FLOAT_VEC3}},
     {{0, GL_FLOAT_MAT4}, {1, GL_FLOAT_MAT4}, {2, GL_FLOAT_MAT4}, {3, GL_FLOAT_VEC3}, {4, GL_FLOAT_VEC3},
      {5, GL_FLOAT_VEC3}},
     {}},
    {"brightness", {{0, GL_FLOAT_VEC2}, {1, GL_FLOAT_VEC2}}, {}, {0}},
    {"final", {{0, GL_FLOAT_VEC2}, {1, GL_FLOAT_VEC2}}, {{0, GL_FLOAT}}, {0, 1}},
    {"particle",
     {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC4}},
     {{0, GL_FLOAT_MAT4}, {1, GL_FLOAT_MAT4}, {2, GL_FLOAT_MAT4}, {3, GL_FLOAT_VEC3}, {4, GL_FLOAT_VEC3}},
     {0}},
    {"textShader", {{0, GL_FLOAT_VEC4}}, {{1, GL_FLOAT_MAT4}}, {0}, true},
};

class ShaderProgram : public GlTest, public testing::WithParamInterface<Interface> {
protected:
    void TearDown() override
    {
        glUseProgram(0);
        if (program)
            glDeleteProgram(program);
        GlTest::TearDown();
    }

    // Compiles and links the pair as the game does; every log must be empty.
    void build()
    {
        const std::string base = std::string("assets/shader/") + GetParam().name;
        program = glCreateProgram();
        for (const auto& [suffix, stage] : {std::pair{".vert.glsl", GL_VERTEX_SHADER}, std::pair{".frag.glsl", GL_FRAGMENT_SHADER}}) {
            const std::string source = readFile(base + suffix);
            ASSERT_FALSE(source.empty()) << base + suffix;
            const GLuint shader = glCreateShader(stage);
            const char* text = source.c_str();
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            GLint ok = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
            const std::string log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
            EXPECT_TRUE(ok) << base + suffix << ": " << log;
            EXPECT_EQ(log, "") << base + suffix;
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        const std::string log = infoLog(program, glGetProgramiv, glGetProgramInfoLog);
        ASSERT_TRUE(ok) << base << ": " << log;
        EXPECT_EQ(log, "") << base;
        for (const GlMessage& m : glMessages())
            ADD_FAILURE() << base << ": GL message " << m.id << ": " << m.text;
    }

    // Location -> type of every active resource of one interface.
    std::map<GLint, GLenum> resources(GLenum interface, std::vector<std::string>* samplerNames = nullptr) const
    {
        std::map<GLint, GLenum> out;
        GLint count = 0;
        glGetProgramInterfaceiv(program, interface, GL_ACTIVE_RESOURCES, &count);
        for (GLint i = 0; i < count; ++i) {
            const GLenum props[] = {GL_LOCATION, GL_TYPE, GL_NAME_LENGTH};
            GLint values[3] = {};
            glGetProgramResourceiv(program, interface, static_cast<GLuint>(i), 3, props, 3, nullptr, values);
            std::string name(static_cast<std::size_t>(values[2]), '\0');
            glGetProgramResourceName(program, interface, static_cast<GLuint>(i), values[2], nullptr, name.data());
            name.resize(name.find('\0'));
            if (values[1] == GL_SAMPLER_2D) {
                if (samplerNames)
                    samplerNames->push_back(name);
                continue;
            }
            out[values[0]] = static_cast<GLenum>(values[1]);
        }
        return out;
    }

    GLuint program = 0;
};

TEST_P(ShaderProgram, CompilesAndLinksWithoutAWord)
{
    build();
}

TEST_P(ShaderProgram, HasTheGamesAttributeLocations)
{
    ASSERT_NO_FATAL_FAILURE(build());
    const std::map<GLint, GLenum> active = resources(GL_PROGRAM_INPUT);
    // An input the shader does not read may be inactive (the wood shader has
    // no texture); every active one is fed by the game with its type.
    EXPECT_EQ(active.count(0), 1u) << "position is always read";
    for (const auto& [location, type] : active) {
        const auto expected = GetParam().attributes.find(location);
        ASSERT_NE(expected, GetParam().attributes.end()) << "input at location " << location << " is not fed";
        EXPECT_EQ(type, expected->second) << "input at location " << location;
    }
}

TEST_P(ShaderProgram, UsesExactlyTheUniformsTheGameSets)
{
    ASSERT_NO_FATAL_FAILURE(build());
    std::vector<std::string> samplers;
    std::map<GLint, GLenum> active = resources(GL_UNIFORM, &samplers);
    if (GetParam().textColourByName) {
        const GLint location = glGetUniformLocation(program, "textColor");
        ASSERT_NE(location, -1) << "textColor must be active";
        EXPECT_EQ(active[location], static_cast<GLenum>(GL_FLOAT_VEC3));
        active.erase(location);
    }
    EXPECT_EQ(active, GetParam().uniforms);

    std::vector<GLint> units;
    for (const std::string& name : samplers) {
        GLint unit = -1;
        glGetUniformiv(program, glGetUniformLocation(program, name.c_str()), &unit);
        units.push_back(unit);
    }
    std::sort(units.begin(), units.end());
    EXPECT_EQ(units, GetParam().samplerUnits);
}

TEST_P(ShaderProgram, TakesEveryUniformTheGameSetsWithoutAnError)
{
    ASSERT_NO_FATAL_FAILURE(build());
    glUseProgram(program);
    const GLfloat matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const auto& [location, type] : GetParam().uniforms) {
        if (type == GL_FLOAT_MAT4)
            glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
        else if (type == GL_FLOAT_VEC3)
            glUniform3f(location, 0.5f, 0.5f, 0.5f);
        else
            glUniform1f(location, 1.0f);
    }
    if (GetParam().textColourByName)
        glUniform3f(glGetUniformLocation(program, "textColor"), 0.5f, 0.8f, 0.2f);
    EXPECT_TRUE(glErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Pairs, ShaderProgram, testing::ValuesIn(programs),
                         [](const testing::TestParamInfo<Interface>& info) { return std::string(info.param.name); });

} // namespace
