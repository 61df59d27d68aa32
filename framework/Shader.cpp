/*
 * Builds and drives one GLSL program. A constructor stores either the two stage texts or two file
 * names, and linkProgram calls loadShader once per stage. loadShader reads the text, compiles it
 * and hands back the stage object; linkProgram then links, detaches and deletes the stages, so the
 * object keeps only the program. Any failure prints its message and ends the process through
 * endFatally. Setters by name resolve through getUniformLocation's cache and then call the
 * location overload, which skips -1.
 */
#include "Shader.h"

#include "ConsolePause.h"
#include "Framework.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Joined to a file name with +, so the name is relative to this folder and no separator is added.
constexpr char shaderFolder[] = "assets/shader/";

// Every failure of a stage or of the link ends here, after its message. The
// standard exit runs the exit-time clean-ups of the globals.
[[noreturn]] void endFatally()
{
    pauseConsole();
    std::exit(1);
}

using InfoLogQuery = void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei*, GLchar*);

// GL fills at most `logSize` characters, terminator included; a log length of
// 0 still leaves an empty, terminated text to print.
std::string readInfoLog(GLint logSize, InfoLogQuery getLog, GLuint name)
{
    // For example, logSize 5 gives a buffer of 6 zeroed characters, so the text ends in a
    // terminator whatever GL writes; a negative size is clamped to 0, giving one terminator and an
    // empty text.
    std::vector<GLchar> buffer(static_cast<std::size_t>(std::max(logSize, 0)) + 1, '\0');
    if (logSize > 0)
        getLog(name, logSize, nullptr, buffer.data());
    // The string stops at the first terminator, so the zeros left unused are dropped.
    return buffer.data();
}

} // namespace

Shader::Shader()
    : vertexShader(defaultVertexShaderSource),
      fragmentShader(defaultFragmentShaderSource),
      sourcesGiven(true)
{
    // sourcesGiven is true here, so loadShader compiles the two strings themselves rather than
    // opening files.
    program = linkProgram();
}

Shader::Shader(std::string vertexFile, std::string fragmentFile)
    : vertexShader(std::move(vertexFile)),
      fragmentShader(std::move(fragmentFile)),
      sourcesGiven(false)
{
    program = linkProgram();
}

Shader::~Shader()
{
    // A moved-from object holds 0 and makes no GL call.
    if (program == 0)
        return;
    // In GL, deleting a program that is current is deferred until it stops being current; making 0
    // current first lets it go at once. Whatever program was current, this one or another, stops
    // being current.
    glUseProgram(0);
    glDeleteProgram(program);
}

Shader::Shader(Shader&& other) noexcept
    : program(std::exchange(other.program, 0)),
      vertexShader(std::move(other.vertexShader)),
      fragmentShader(std::move(other.fragmentShader)),
      sourcesGiven(other.sourcesGiven),
      uniformLocationCache(std::move(other.uniformLocationCache))
{
}

void Shader::use()
{
    glUseProgram(program);
}

void Shader::unuse()
{
    glUseProgram(0);
}

GLuint Shader::linkProgram()
{
    GLuint vs = 0;
    GLuint fs = 0;
    // Each call either fills its handle with a compiled stage or ends the process, so both names
    // are valid below.
    loadShader(vertexShader, GL_VERTEX_SHADER, &vs);
    loadShader(fragmentShader, GL_FRAGMENT_SHADER, &fs);

    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);

    GLint succeded = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &succeded);
    if (succeded == 0) {
        GLint logSize = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &logSize);
        const std::string log = readInfoLog(logSize, glGetProgramInfoLog, p);
        std::cout << "Failed to link shader program:" << std::endl;
        std::cout << log << std::endl;
        // Every object made so far is deleted before the process ends.
        glDeleteProgram(p);
        glDeleteShader(vs);
        glDeleteShader(fs);
        endFatally();
    }

    // A linked program no longer needs its stage objects; detaching and deleting them frees them
    // while the program stays usable.
    glDetachShader(p, vs);
    glDetachShader(p, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return p;
}

bool Shader::loadShader(std::string file, GLenum type, GLuint* handle)
{
    std::string shaderCode;
    if (sourcesGiven) {
        shaderCode = file;
    } else {
        // A file that cannot be opened ends the process; one that opens but is empty yields empty
        // text, which then fails to compile.
        std::ifstream shaderFile(shaderFolder + file);
        if (!shaderFile.good()) {
            std::cout << "Couldn't open shader file: " << shaderFolder << file << std::endl;
            endFatally();
        }
        // Reads the whole stream byte by byte, whitespace included.
        shaderCode.assign(std::istreambuf_iterator<char>(shaderFile), std::istreambuf_iterator<char>());
        shaderFile.close();
    }

    *handle = glCreateShader(type);
    if (*handle == 0) {
        // The stage type is printed as its numeric enum value, not as a name.
        std::cout << "Failed to create " << type << std::endl;
        endFatally();
    }

    const GLchar* codePtr = shaderCode.c_str();
    // A null length array makes GL read the text up to its terminator.
    glShaderSource(*handle, 1, &codePtr, nullptr);
    glCompileShader(*handle);

    GLint succeded = 0;
    glGetShaderiv(*handle, GL_COMPILE_STATUS, &succeded);
    if (succeded == 0 || !glIsShader(*handle)) {
        GLint logSize = 0;
        glGetShaderiv(*handle, GL_INFO_LOG_LENGTH, &logSize);
        const std::string log = readInfoLog(logSize, glGetShaderInfoLog, *handle);
        std::cout << "Failed to compile shader: " << file << std::endl;
        std::cout << log << std::endl;
        glDeleteShader(*handle);
        endFatally();
    }
    // Every path that returns gives true; each failure ends the process instead.
    return true;
}

GLint Shader::getUniformLocation(std::string name)
{
    // Each name costs one GL query; later calls are answered from the map.
    const auto found = uniformLocationCache.find(name);
    if (found != uniformLocationCache.end())
        return found->second;
    // The program is never relinked, so a location (-1 included) holds for the
    // object's life.
    const GLint location = glGetUniformLocation(program, name.c_str());
    uniformLocationCache.emplace(std::move(name), location);
    return location;
}

void Shader::setUniform(std::string name, int value)
{
    // The name is moved into the cache on the first lookup, so nothing is copied.
    setUniform(getUniformLocation(std::move(name)), value);
}

void Shader::setUniform(GLint location, int value)
{
    // Skips the GL call for a name the program lacks, whose cached location is -1.
    if (location != -1)
        glUniform1i(location, value);
}

void Shader::setUniform(std::string name, unsigned int value)
{
    setUniform(getUniformLocation(std::move(name)), value);
}

void Shader::setUniform(GLint location, unsigned int value)
{
    if (location != -1)
        glUniform1ui(location, value);
}

void Shader::setUniform(std::string name, float value)
{
    setUniform(getUniformLocation(std::move(name)), value);
}

void Shader::setUniform(GLint location, float value)
{
    if (location != -1)
        glUniform1f(location, value);
}

void Shader::setUniform(std::string name, const glm::mat4& value)
{
    setUniform(getUniformLocation(std::move(name)), value);
}

void Shader::setUniform(GLint location, const glm::mat4& value)
{
    if (location != -1)
        glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::setUniform(std::string name, const glm::mat3& value)
{
    setUniform(getUniformLocation(std::move(name)), value);
}

void Shader::setUniform(GLint location, const glm::mat3& value)
{
    if (location != -1)
        glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::setUniform(std::string name, const glm::vec2& value)
{
    setUniform(getUniformLocation(std::move(name)), value);
}

void Shader::setUniform(GLint location, const glm::vec2& value)
{
    if (location != -1)
        glUniform2f(location, value.x, value.y);
}

void Shader::setUniform(std::string name, const glm::vec3& value)
{
    setUniform(getUniformLocation(std::move(name)), value);
}

void Shader::setUniform(GLint location, const glm::vec3& value)
{
    if (location != -1)
        glUniform3f(location, value.x, value.y, value.z);
}

void Shader::setUniform(std::string name, const glm::vec4& value)
{
    setUniform(getUniformLocation(std::move(name)), value);
}

void Shader::setUniform(GLint location, const glm::vec4& value)
{
    if (location != -1)
        glUniform4f(location, value.x, value.y, value.z, value.w);
}

void Shader::setUniformArr(std::string arrayName, unsigned int index, std::string member,
                           const glm::vec3& value)
{
    // For example, arrayName "light", index 2 and member "color" give "light[2].color".
    const std::string uniform = buildArrayMemberName(std::move(arrayName), index, std::move(member));
    setUniform(getUniformLocation(uniform), value);
}

void Shader::setUniformArr(std::string arrayName, unsigned int index, std::string member, float value)
{
    const std::string uniform = buildArrayMemberName(std::move(arrayName), index, std::move(member));
    // A name with no active uniform gives -1, and the location overload then makes no GL call.
    setUniform(glGetUniformLocation(program, uniform.c_str()), value);
}

std::string buildArrayMemberName(std::string arrayName, unsigned int index, std::string member)
{
    // std::to_string writes plain decimal, so index 10 gives "[10]".
    return arrayName + "[" + std::to_string(index) + "]." + member;
}
