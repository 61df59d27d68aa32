#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

// The framework's GLSL program: one vertex and one fragment stage, compiled and
// linked in the constructor, either from the library's default source texts or
// from two files under "assets/shader/". Every failure on the way prints its
// message, pauses the console and ends the process with status 1, so an object
// always holds a linked program.
//
// Owns its program: the destructor makes program 0 current and deletes it, so
// it needs the GL context to be current. Move-only. Construction leaves the
// current program as it was.
class Shader {
public:
    // Built from defaultVertexShaderSource and defaultFragmentShaderSource.
    Shader();
    // Built from "assets/shader/" + vertexFile and "assets/shader/" + fragmentFile,
    // the names taken as they are (no suffix added).
    Shader(std::string vertexFile, std::string fragmentFile);
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&&) = delete;

    void use();
    void unuse();

    GLuint getProgram() const { return program; }
    const std::unordered_map<std::string, GLint>& getUniformLocationCache() const
    {
        return uniformLocationCache;
    }

private:
    GLuint linkProgram();
    bool loadShader(std::string file, GLenum type, GLuint* handle);

    GLuint program = 0;
    // The stage's text when sourcesGiven, else its file name under "assets/shader/".
    std::string vertexShader;
    std::string fragmentShader;
    bool sourcesGiven = false;
    std::unordered_map<std::string, GLint> uniformLocationCache;
};
