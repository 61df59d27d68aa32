#include "ShaderNew.h"

#include "physics/px/PxMat44.h"

#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <iostream>
#include <vector>

namespace {

using StatusQuery = void(GLAPIENTRY*)(GLuint, GLenum, GLint*);
using LogQuery = void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei*, GLchar*);

// Prints `message` and the object's info log when `status` of the shader or
// program is 0.
void reportFailure(GLuint object, GLenum status, StatusQuery query, LogQuery fetchLog, const char* message)
{
    GLint ok = 0;
    query(object, status, &ok);
    if (ok)
        return;
    GLint length = 0;
    query(object, GL_INFO_LOG_LENGTH, &length);
    // One character more than asked for, so that a log of length 0 still reads
    // as an empty text.
    std::vector<GLchar> log(static_cast<size_t>(length) + 1, '\0');
    fetchLog(object, length, nullptr, log.data());
    std::cout << message << log.data() << std::endl;
}

void compileStage(GLuint shader, const std::string& source, const char* message)
{
    const GLchar* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    reportFailure(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, message);
}

} // namespace

ShaderNew::ShaderNew() = default;

ShaderNew::ShaderNew(std::string vertexPath, std::string fragmentPath)
    : program(compile(std::move(vertexPath), std::move(fragmentPath)))
{
}

ShaderNew::~ShaderNew() = default;

GLuint ShaderNew::compile(std::string vertexPath, std::string fragmentPath)
{
    const GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
    const GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
    const std::string vertexSource = readFile(vertexPath);
    const std::string fragmentSource = readFile(fragmentPath);

    // A failed stage stops nothing: the other stage is compiled and the program
    // linked all the same, so every message of a broken pair is printed.
    compileStage(vertexShader, vertexSource, "ERROR: VERTEX SHADER COMPILATION FAILED: ");
    compileStage(fragmentShader, fragmentSource, "ERROR: FRAGMENT SHADER COMPILATION FAILED: ");

    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertexShader);
    glAttachShader(linked, fragmentShader);
    glLinkProgram(linked);
    reportFailure(linked, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "ERROR: SHADER LINKING FAILED: ");

    // Still attached, so GL keeps them until the program goes, which it never does.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return linked;
}

std::string ShaderNew::readFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file.is_open()) {
        std::cout << "shader at location: " << path << " not found" << std::endl;
        return std::string();
    }
    std::string text;
    std::string line;
    while (std::getline(file, line)) {
        text += line;
        text += '\n';
    }
    return text;
}

void ShaderNew::use()
{
    glUseProgram(program);
}

void ShaderNew::setUniform(GLint location, const glm::mat3& value)
{
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderNew::setUniform(GLint location, const glm::mat4& value)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderNew::setUniform(GLint location, const physx::PxMat44& value)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, value.front());
}

void ShaderNew::setUniform(GLint location, const glm::vec2& value)
{
    glUniform2f(location, value.x, value.y);
}

void ShaderNew::setUniform(GLint location, const glm::vec3& value)
{
    glUniform3f(location, value.x, value.y, value.z);
}

void ShaderNew::setUniform(GLint location, const glm::vec4& value)
{
    glUniform4f(location, value.x, value.y, value.z, value.w);
}

void ShaderNew::setUniform(GLint location, int value)
{
    glUniform1i(location, value);
}

void ShaderNew::setUniform(GLint location, unsigned int value)
{
    glUniform1ui(location, value);
}

void ShaderNew::setUniform(GLint location, float value)
{
    glUniform1f(location, value);
}
