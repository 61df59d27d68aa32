#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <string>

namespace physx {
class PxMat44;
}

// The game's GLSL program: one vertex and one fragment stage read from two text
// files, compiled and linked in the constructor (which needs a current context).
// Every failure is printed and the game goes on with the broken program.
// Made only by the resource cache and shared through std::shared_ptr. The GL
// program is never deleted: it ends with the context, so an object may be
// released after the context is gone.
class ShaderNew {
public:
    // No program (0); makes no GL object.
    ShaderNew();
    ShaderNew(std::string vertexPath, std::string fragmentPath);
    ~ShaderNew();

    // Reads, compiles and links both stages; returns the program name in every case.
    GLuint compile(std::string vertexPath, std::string fragmentPath);
    // The whole file, each line ending with a line feed; an empty text after the
    // "shader at location: ... not found" message when the file cannot be opened.
    static std::string readFile(const std::string& path);

    void use();

    // Each setter writes the uniform at `location` of the program that is current
    // in GL: call use() on the same object first.
    void setUniform(GLint location, const glm::mat3& value);
    void setUniform(GLint location, const glm::mat4& value);
    void setUniform(GLint location, const physx::PxMat44& value);
    void setUniform(GLint location, const glm::vec2& value);
    void setUniform(GLint location, const glm::vec3& value);
    void setUniform(GLint location, const glm::vec4& value);
    void setUniform(GLint location, int value);
    void setUniform(GLint location, unsigned int value);
    void setUniform(GLint location, float value);

    GLuint program = 0;
};
